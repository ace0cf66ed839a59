# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder (or scripts/build-deb.sh) makes orlith_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME orlith)
set(CPACK_PACKAGE_VENDOR Tollenmark)
set(CPACK_PACKAGE_CONTACT "Orlith developers <orlith@tollenmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pane outliner for notes")
set(CPACK_PACKAGE_DESCRIPTION
    "Orlith keeps notes as an outline: the outline pane lists the titles of the items as an\nindented tree, and the text pane beside it edits the plain text of the selected item.\nIncludes orlith-tool, to check, convert, export and search outline files from scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORLITH_HOMEPAGE})
# The libraries the programs link come from dpkg-shlibdeps; the plug-ins Qt loads at run time do not
# show in a library scan: without the SVG icon engine every icon of the program is missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Qt's own translations: its file, font, print and preview dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-translations-l10n")
include(CPack)
