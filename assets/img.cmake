# Pictures of the interface (drawn for this program): copied into the
# build's assets folder as img/*.
file(GLOB NEMBRASKY_IMG_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/img/*)
set(NEMBRASKY_IMG_OUTPUTS "")
foreach(file ${NEMBRASKY_IMG_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${NEMBRASKY_ASSETS_DIR}/img/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NEMBRASKY_ASSETS_DIR}/img
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${NEMBRASKY_ASSETS_DIR}/img/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND NEMBRASKY_IMG_OUTPUTS ${NEMBRASKY_ASSETS_DIR}/img/${name})
endforeach()
add_custom_target(nembrasky_assets_img ALL DEPENDS ${NEMBRASKY_IMG_OUTPUTS})
add_dependencies(nembrasky_assets nembrasky_assets_img)
