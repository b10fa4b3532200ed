# Installation into a standard prefix (/usr, /usr/local; DESTDIR works):
#   bin/nembrasky                          the program
#   lib/nembrasky/libnembrasky-app.so      its application library (private)
#   share/nembrasky/                       its assets (fonts/, img/, db/, sweph/)
#   share/fonts/truetype/nembrasky/        the fonts "Nembra" and "Poppins"
#   share/applications, share/metainfo     the desktop entry and AppStream data
#   share/icons/hicolor/*/apps             the icon, made from the logo
#   share/doc/nembrasky                    licences
# The program finds its library and assets relative to its own folder, so the
# tree works wherever the prefix (and DESTDIR) puts it.
include(GNUInstallDirs)

set(NEMBRASKY_APP_ID "org.nembrasky.Nembrasky")
set(NEMBRASKY_INSTALL_LIBDIR "lib/nembrasky" CACHE STRING
  "Folder (below the prefix) of the private application library")
set(NEMBRASKY_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/nembrasky" CACHE STRING
  "Folder (below the prefix) of the installed assets")
set(NEMBRASKY_INSTALL_FONTDIR "${CMAKE_INSTALL_DATAROOTDIR}/fonts/truetype/nembrasky")
set(NEMBRASKY_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/nembrasky")
# Where the project's home page and the screenshot for software centres are
# published.
set(NEMBRASKY_WEBSITE "https://nembrasky.org" CACHE STRING "Home page of the project")

# The launcher looks for the installed library and assets relative to bin/.
file(RELATIVE_PATH _nb_lib_from_bin /${CMAKE_INSTALL_BINDIR} /${NEMBRASKY_INSTALL_LIBDIR})
file(RELATIVE_PATH _nb_data_from_bin /${CMAKE_INSTALL_BINDIR} /${NEMBRASKY_INSTALL_DATADIR})
target_compile_definitions(nembrasky_launcher_host PRIVATE
  NEMBRASKY_INSTALLED_APP_LIBRARY="${_nb_lib_from_bin}/libnembrasky-app.so"
  NEMBRASKY_INSTALLED_ASSETS="${_nb_data_from_bin}")

# ---- the program and its library
install(TARGETS nembrasky RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS nembrasky_app LIBRARY DESTINATION ${NEMBRASKY_INSTALL_LIBDIR})

# ---- the assets: pictures, place and zone databases as built
install(DIRECTORY ${NEMBRASKY_ASSETS_DIR}/img ${NEMBRASKY_ASSETS_DIR}/db
  DESTINATION ${NEMBRASKY_INSTALL_DATADIR})

# The fonts go where fontconfig finds them for every program (a spreadsheet
# exported with glyph columns needs "Nembra" in the spreadsheet program too);
# the assets' fonts/ points there. Their licences go with the documentation.
file(GLOB _nb_fonts ${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf)
install(FILES ${_nb_fonts} DESTINATION ${NEMBRASKY_INSTALL_FONTDIR})
install(FILES
  ${PROJECT_SOURCE_DIR}/assets/fonts/Nembra-LICENSE.txt
  ${PROJECT_SOURCE_DIR}/assets/fonts/Poppins-OFL.txt
  ${PROJECT_SOURCE_DIR}/assets/places-data-licenses.md
  DESTINATION ${NEMBRASKY_INSTALL_DOCDIR})

# The ephemeris files are those of the packages swe-basic-data and
# swe-standard-data: the assets' sweph/ links to them instead of copying
# (relative links where both lie below the prefix, as under /usr).
file(RELATIVE_PATH _nb_fonts_from_data /${NEMBRASKY_INSTALL_DATADIR} /${NEMBRASKY_INSTALL_FONTDIR})
get_directory_property(_nb_sweph_files DIRECTORY ${PROJECT_SOURCE_DIR}/assets DEFINITION NEMBRASKY_SWEPH_FILES)
set(_nb_link_code "set(_data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${NEMBRASKY_INSTALL_DATADIR}\")
file(MAKE_DIRECTORY \"\${_data}/sweph\")
file(REMOVE_RECURSE \"\${_data}/fonts\")
message(STATUS \"Installing: \${_data}/fonts -> ${_nb_fonts_from_data}\")
file(CREATE_LINK \"${_nb_fonts_from_data}\" \"\${_data}/fonts\" SYMBOLIC)
set(_ephe \"${SWE_EPHE_DIR}\")
string(FIND \"${SWE_EPHE_DIR}\" \"\${CMAKE_INSTALL_PREFIX}/\" _below)
if(_below EQUAL 0)
  file(RELATIVE_PATH _ephe \"\${CMAKE_INSTALL_PREFIX}/${NEMBRASKY_INSTALL_DATADIR}/sweph\" \"${SWE_EPHE_DIR}\")
endif()
message(STATUS \"Installing: \${_data}/sweph/* -> \${_ephe}\")
")
foreach(_file ${_nb_sweph_files})
  string(APPEND _nb_link_code "file(REMOVE \"\${_data}/sweph/${_file}\")\n")
  string(APPEND _nb_link_code "file(CREATE_LINK \"\${_ephe}/${_file}\" \"\${_data}/sweph/${_file}\" SYMBOLIC)\n")
endforeach()
install(CODE "${_nb_link_code}")

# ---- desktop integration
configure_file(${PROJECT_SOURCE_DIR}/data/nembrasky.desktop.in
  ${CMAKE_BINARY_DIR}/data/${NEMBRASKY_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/nembrasky.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/data/${NEMBRASKY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${NEMBRASKY_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${NEMBRASKY_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The icon: the logo's wheel without its lettering, on a white disc so that it
# reads on dark panels too; scalable, and drawn at the usual sizes.
file(READ ${PROJECT_SOURCE_DIR}/assets/img/logo_light.svg _nb_logo)
string(REGEX REPLACE "<text[^<]*(<tspan[^<]*</tspan>)?[^<]*</text>" "" _nb_icon "${_nb_logo}")
string(REGEX REPLACE "width=\"[0-9]+\" height=\"[0-9]+\" viewBox=\"[^\"]*\""
  "width=\"200\" height=\"200\" viewBox=\"0 0 200 200\"" _nb_icon "${_nb_icon}")
string(REPLACE "r=\"88\" fill=\"none\"" "r=\"88\" fill=\"#ffffff\"" _nb_icon "${_nb_icon}")
if(_nb_icon MATCHES "<text" OR NOT _nb_icon MATCHES "viewBox=\"0 0 200 200\"")
  message(FATAL_ERROR "The icon cannot be made from assets/img/logo_light.svg: its layout has changed")
endif()
set(_nb_icon_svg ${CMAKE_BINARY_DIR}/data/icons/${NEMBRASKY_APP_ID}.svg)
file(CONFIGURE OUTPUT ${_nb_icon_svg} CONTENT "${_nb_icon}" @ONLY)
install(FILES ${_nb_icon_svg} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

find_program(NEMBRASKY_RSVG_CONVERT rsvg-convert)
if(NEMBRASKY_RSVG_CONVERT)
  set(_nb_icon_pngs)
  foreach(_size 16 22 24 32 48 64 128 256 512)
    set(_png ${CMAKE_BINARY_DIR}/data/icons/${_size}x${_size}/${NEMBRASKY_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/icons/${_size}x${_size}
      COMMAND ${NEMBRASKY_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${_nb_icon_svg}
      DEPENDS ${_nb_icon_svg}
      VERBATIM)
    list(APPEND _nb_icon_pngs ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
  add_custom_target(nembrasky_icons ALL DEPENDS ${_nb_icon_pngs})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) is missing: the icon is installed in its scalable form only")
endif()

# The test of the installed tree (tests/install/installed_program_test.sh):
# install into a scratch DESTDIR, validate, start the program from there.
if(NEMBRASKY_TESTS)
  enable_testing()
  add_test(NAME InstalledProgram
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed_program_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(InstalledProgram PROPERTIES TIMEOUT 120)
endif()
