# Installing and packaging: the two programs everywhere; on Linux and the BSDs also the
# desktop entry, the AppStream metainfo, the hicolor icons (16 to 256 pixels and scalable),
# the two man pages, the copyright file and the changelog; the Debian package built with
# CPack (cpack -G DEB); on Windows the icons and version resource. No file type is
# registered: the program opens no file named on its command line.
include(GNUInstallDirs)
include("${CMAKE_CURRENT_LIST_DIR}/debian/DebianFiles.cmake")

set(GLYNDORA_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(GLYNDORA_MAINTAINER "Quillmoor Software <glyndora@quillmoor.example>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(GLYNDORA_COPYRIGHT "2026 Quillmoor Software" CACHE STRING "Copyright notice of the program: years and holder")
set(GLYNDORA_HOMEPAGE "https://quillmoor.example/glyndora" CACHE STRING "Home page named by the metainfo")
set(GLYNDORA_SCREENSHOT_URL "${GLYNDORA_HOMEPAGE}/readme/screenshots"
    CACHE STRING "Where the pictures of readme/screenshots are published")
set(GLYNDORA_APPSTREAM_ID "example.quillmoor.glyndora" CACHE STRING "AppStream component id (reverse domain name)")
# The Debian revision of this packaging of the version above.
set(GLYNDORA_DEBIAN_REVISION 1)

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
  set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/glyndora")
  set(deb_dir "${CMAKE_BINARY_DIR}/debian")
  file(MAKE_DIRECTORY "${deb_dir}")

  # The newest changelog entry names the version being packaged and the release date.
  set(changelog "${GLYNDORA_PACKAGING_DIR}/debian/changelog")
  glyndora_debian_changelog_entry("${changelog}" changelog_version GLYNDORA_RELEASE_DATE)
  if(NOT changelog_version STREQUAL "${PROJECT_VERSION}-${GLYNDORA_DEBIAN_REVISION}")
    message(FATAL_ERROR "packaging/debian/changelog is at ${changelog_version}, the package at "
                        "${PROJECT_VERSION}-${GLYNDORA_DEBIAN_REVISION}: add an entry")
  endif()
  glyndora_debian_copyright("${deb_dir}/copyright")
  configure_file("${GLYNDORA_PACKAGING_DIR}/glyndora.metainfo.xml.in"
                 "${deb_dir}/${GLYNDORA_APPSTREAM_ID}.metainfo.xml" @ONLY NEWLINE_STYLE UNIX)

  install(FILES "${GLYNDORA_PACKAGING_DIR}/glyndora.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${deb_dir}/${GLYNDORA_APPSTREAM_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(DIRECTORY "${GLYNDORA_PACKAGING_DIR}/icons/hicolor"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")
  install(FILES "${deb_dir}/copyright" DESTINATION "${doc_dir}")
  # The lintian override belongs to the Debian package only: its component is left out of
  # a plain cmake --install and added to what CPack installs (below).
  install(FILES "${GLYNDORA_PACKAGING_DIR}/debian/lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME glyndora
          COMPONENT debian EXCLUDE_FROM_ALL)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

  # The man pages and the changelog, compressed the way Debian keeps them when gzip is
  # there; made at configure time, so that installing needs nothing built but the programs.
  find_program(GZIP_EXECUTABLE gzip)
  function(glyndora_install_compressed source name destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    set(gz "${CMAKE_BINARY_DIR}/debian/${name}.gz")
    set(result 1)
    if(GZIP_EXECUTABLE)
      execute_process(COMMAND "${GZIP_EXECUTABLE}" -9nc "${source}" OUTPUT_FILE "${gz}" RESULT_VARIABLE result)
    endif()
    if(result EQUAL 0)
      install(FILES "${gz}" DESTINATION "${destination}")
    else()
      install(FILES "${source}" DESTINATION "${destination}" RENAME "${name}")
    endif()
  endfunction()
  # The man pages name the maintainer's address and the home page where bugs go.
  foreach(page glyndora.1 glyndora-number.1)
    configure_file("${GLYNDORA_PACKAGING_DIR}/${page}" "${deb_dir}/${page}" @ONLY NEWLINE_STYLE UNIX)
    glyndora_install_compressed("${deb_dir}/${page}" "${page}" "${CMAKE_INSTALL_MANDIR}/man1")
  endforeach()
  glyndora_install_compressed("${changelog}" changelog.Debian "${doc_dir}")
endif()

# ---- CPack -------------------------------------------------------------------------
# make uninstall (or cmake --build <dir> --target uninstall) removes what the last
# cmake --install of this build folder wrote, as listed in its install_manifest.txt.
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}" -DMANIFEST="${CMAKE_BINARY_DIR}/install_manifest.txt"
          -P "${GLYNDORA_PACKAGING_DIR}/Uninstall.cmake"
  COMMENT "Removing the files of the last install")

set(CPACK_PACKAGE_NAME glyndora)
set(CPACK_PACKAGE_VENDOR "Quillmoor Software")
set(CPACK_PACKAGE_CONTACT "${GLYNDORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLYNDORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${GLYNDORA_DEBIAN_REVISION}")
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
# On a Wayland desktop Qt needs its Wayland plugin, else it falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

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
