# Installing and packaging: the two programs everywhere; on Linux and the BSDs also the
# desktop entry, the .map file type, the hicolor icons and the man page; the Debian
# package built with CPack (cpack -G DEB); on Windows the icons and version resource.
include(GNUInstallDirs)

set(GLYNDORA_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")

# Windows: icons and version information compiled into the program.
if(WIN32 AND (MSVC OR MINGW))
  include("${CMAKE_SOURCE_DIR}/res/windows/VersionResource.cmake")
  glyndora_write_version_rc("${CMAKE_BINARY_DIR}/glyndora.rc")
  target_sources(glyndora PRIVATE "${CMAKE_BINARY_DIR}/glyndora.rc")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${CMAKE_SOURCE_DIR}/res/VersionInfo.cpp" "${CMAKE_SOURCE_DIR}/res/windows/glyndora.rc.in")
  # A window program: no console window behind it.
  set_target_properties(glyndora PROPERTIES WIN32_EXECUTABLE ON)
endif()

install(TARGETS glyndora glyndora-number
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
        BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
  install(FILES "${GLYNDORA_PACKAGING_DIR}/glyndora.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${GLYNDORA_PACKAGING_DIR}/glyndora-map.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME glyndora.xml)
  install(DIRECTORY "${GLYNDORA_PACKAGING_DIR}/icons/hicolor"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" FILES_MATCHING PATTERN "*.png")
  install(FILES "${GLYNDORA_PACKAGING_DIR}/debian/copyright"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/glyndora")

  # The man page, compressed the way Debian keeps man pages when gzip is there; made at
  # configure time, so that installing needs nothing built but the two programs.
  set(man_page "${GLYNDORA_PACKAGING_DIR}/glyndora-number.1")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${man_page}")
  find_program(GZIP_EXECUTABLE gzip)
  set(man_gz "${CMAKE_BINARY_DIR}/glyndora-number.1.gz")
  if(GZIP_EXECUTABLE)
    execute_process(COMMAND "${GZIP_EXECUTABLE}" -9nc "${man_page}"
                    OUTPUT_FILE "${man_gz}" RESULT_VARIABLE gzip_result)
  endif()
  if(GZIP_EXECUTABLE AND gzip_result EQUAL 0)
    install(FILES "${man_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  else()
    install(FILES "${man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
endif()

# ---- CPack -------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME glyndora)
set(CPACK_PACKAGE_VENDOR "Quillmoor Software")
set(CPACK_PACKAGE_CONTACT "Quillmoor Software")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Quake-family .map level sources")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens many .map level sources at once as plain text, numbers every entity\n\
and brush with a comment, and goes to a given brush or line. Font, colours\n\
and the default map folder are kept between runs. Comes with glyndora-number,\n\
which numbers maps on the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "glyndora-${PROJECT_VERSION}")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The shared libraries (Qt, QScintilla, the C++ run time) are found by dpkg-shlibdeps
# from the programs themselves; Qt's platform plugins are loaded at run time and so must
# be named. Without dpkg-shlibdeps (package dpkg-dev) the Debian 12 names are listed.
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, libqscintilla2-qt6-15, libx11-6, qt6-qpa-plugins")
endif()

if(NOT CPACK_GENERATOR)
  if(WIN32)
    set(CPACK_GENERATOR ZIP)
  elseif(APPLE)
    set(CPACK_GENERATOR TGZ)
  else()
    set(CPACK_GENERATOR DEB TGZ)
  endif()
endif()
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/screenshots/out/")
include(CPack)
