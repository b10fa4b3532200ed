# Ephemeris data files and the fixed-star catalogue, taken from the Debian
# packages swe-basic-data and swe-standard-data (SWE_EPHE_DIR, from the swe
# pkg-config file). The 27 files of the planets (sepl), the Moon (semo) and
# the main asteroids (seas) for 00 .. 48 cover the years 1 to 5400 CE.
set(NEMBRASKY_SWEPH_FILES sefstars.txt)
foreach(century 00 06 12 18 24 30 36 42 48)
  list(APPEND NEMBRASKY_SWEPH_FILES seas_${century}.se1 semo_${century}.se1 sepl_${century}.se1)
endforeach()

set(NEMBRASKY_SWEPH_OUTPUTS "")
foreach(file ${NEMBRASKY_SWEPH_FILES})
  if(NOT EXISTS ${SWE_EPHE_DIR}/${file})
    message(FATAL_ERROR "Ephemeris file ${SWE_EPHE_DIR}/${file} is missing: install swe-basic-data and swe-standard-data")
  endif()
  add_custom_command(
    OUTPUT ${NEMBRASKY_ASSETS_DIR}/sweph/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NEMBRASKY_ASSETS_DIR}/sweph
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SWE_EPHE_DIR}/${file} ${NEMBRASKY_ASSETS_DIR}/sweph/${file}
    DEPENDS ${SWE_EPHE_DIR}/${file}
    VERBATIM)
  list(APPEND NEMBRASKY_SWEPH_OUTPUTS ${NEMBRASKY_ASSETS_DIR}/sweph/${file})
endforeach()
add_custom_target(nembrasky_assets_sweph ALL DEPENDS ${NEMBRASKY_SWEPH_OUTPUTS})
add_dependencies(nembrasky_assets nembrasky_assets_sweph)
