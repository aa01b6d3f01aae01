# Debian package of what `cmake --install` puts in place: run `cpack -G DEB` in the build
# folder to get kelmira_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME kelmira)
# CPack would drop the fourth number of 1.1.0.0.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${KELMIRA_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${KELMIRA_COPYRIGHT_HOLDER} <${KELMIRA_REQUEST_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pace calculator for runners, in Japanese")
# One line each, as Debian's control file wants lines under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelmira works out the finishing time of a race from a lap time, or the lap"
  "time from a finishing time, for 10 km, half and full marathon, 50 km, 100 km"
  "or any distance. It lists the clock time at every 5 km, counted from the"
  "start signal with the expected start loss. Its window is in Japanese.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only linked libraries. Qt loads its window-system plugins at run
# time (libqt6gui6 merely recommends them), the Japanese window needs a font with
# those glyphs, and Qt's own dialogs (files, printing) its Japanese translation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")

include(CPack)
