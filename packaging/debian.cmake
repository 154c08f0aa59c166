# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cmake --build build --target package` gives
# bukvoplet_<version>_<arch>.deb. The version is the project's; the maintainer
# is the one of the changelog's latest entry.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bukvoplet)
set(CPACK_PACKAGE_VENDOR "Буквоплёт")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BUKVOPLET_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for Russian orthography")
# One line of the description per line of the control file, as Debian wraps it.
set(CPACK_PACKAGE_DESCRIPTION
    "Буквоплёт shows a Russian word with a letter left out and offers two or
three letters on buttons; the learner picks the one that belongs in the gap.
A right choice scores a point, a wrong one takes one away, and a word left
standing too long counts as missed. Scores and times are kept per user and
topic.

The package ships a set of topics and the teacher's tools to check topic
files against the Russian dictionary and to print a class report, and a
teacher's window in Russian that adds topics and shows the class report.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs themselves; the X11 platform plugins are
# loaded at run time, so no library scan can find them. The content checker
# reads the Russian dictionary and espeak-ng's voice data, which the trainer
# itself does without.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-ru, espeak-ng-data, mueller7accent-dict, qt6-translations-l10n")
# The setting an administrator edits: an upgrade asks before it replaces his file.
file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "/etc/bukvoplet.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
include(CPack)
