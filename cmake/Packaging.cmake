# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in a Release build folder makes a Debian package of what `cmake --install`
# installs. Its dependencies are read from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME brevolium)
set(CPACK_PACKAGE_VENDOR "Brevolium developers")
set(CPACK_PACKAGE_CONTACT "Brevolium developers <maintainers@users.noreply.brevolium.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch renamer for files and folders, Korean interface")
# Debian shows the description in 80 columns: every line stays shorter.
set(CPACK_PACKAGE_DESCRIPTION
    "Gather files and folders into a list, propose a new name for every entry at
once with editing operations, check the proposal in the list, and rename or
move the real files in one pass. Nothing on disk changes before that pass, and
no file is ever overwritten. brevolium-cli runs the same operations from the
command line, without a display.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# strip keeps the compiler's .comment and .note sections, which an installed program never
# reads; they go as Debian's own packaging removes them.
set(CPACK_BREVOLIUM_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackageSections.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Korean texts for its buttons and file dialogs, and a font that has Korean letters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")

include(CPack)
