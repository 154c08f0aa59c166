# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cmake --build build --target package` gives bukvoplet_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bukvoplet)
set(CPACK_PACKAGE_VENDOR "Буквоплёт")
set(CPACK_PACKAGE_CONTACT "Буквоплёт <bukvoplet@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for Russian orthography")
set(CPACK_PACKAGE_DESCRIPTION
    "Буквоплёт shows a Russian word with a letter left out and offers two or three letters on buttons; the learner picks the one that belongs in the gap. Scores and times are kept per user and topic.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the program itself; the X11 platform plugins are
# loaded at run time, so no library scan can find them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
