# The Linux program's install rules and its Debian package (CPack's DEB generator):
#   /usr/bin/quiletta, its manual page, its desktop entry, its icon in the hicolor theme at each
#   size the program's icon file holds, and the copyright and changelog that Debian's tools look
#   for.
# Nothing in the package carries a time of its own: the PNGs have none, the changelog is gzipped
# without one and CPack dates the archive's entries at SOURCE_DATE_EPOCH (set here when unset),
# so two builds of one source give the same package.
#   cmake --build build/linux && (cd build/linux && cpack)

set(_packaging ${CMAKE_CURRENT_LIST_DIR}/../packaging/linux)
set(_main_icon ${CMAKE_CURRENT_LIST_DIR}/../src/mainwindow/art/mainicon.ico)

install(TARGETS quiletta RUNTIME DESTINATION bin)
install(FILES ${_packaging}/quiletta.desktop DESTINATION share/applications)

# The icon as PNGs, made from the ICO at build time by Debian's own Python, which python3-pil
# serves, not by whichever python3 comes first on the PATH.
set(_icons ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor)
add_custom_command(
  OUTPUT ${_icons}.stamp
  COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/IconPngs.py ${_main_icon} quiletta ${_icons}
  COMMAND ${CMAKE_COMMAND} -E touch ${_icons}.stamp
  DEPENDS ${_main_icon} ${CMAKE_CURRENT_LIST_DIR}/IconPngs.py
  COMMENT "Making the icon's PNGs"
  VERBATIM)
add_custom_target(quiletta_icons ALL DEPENDS ${_icons}.stamp)
install(DIRECTORY ${_icons} DESTINATION share/icons)

# The manual page and Debian's changelog (changelog.gz, not changelog.Debian.gz: the package is its
# own upstream, a native one), with the version put in and gzipped without a name or a time.
function(quiletta_gzipped_text TEMPLATE NAME DESTINATION)
  configure_file(${_packaging}/${TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${NAME} @ONLY)
  execute_process(COMMAND gzip -9nc INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.gz DESTINATION ${DESTINATION})
endfunction()
quiletta_gzipped_text(quiletta.1.in quiletta.1 share/man/man1)
quiletta_gzipped_text(changelog.in changelog share/doc/quiletta)
install(FILES ${_packaging}/copyright DESTINATION share/doc/quiletta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiletta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quiletta developers <quiletta@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quiletta.example.org)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-utils opens the about box's link; the two font families are the faces the program takes
# where the Windows ones are missing, about as wide as those (without them fontconfig's choice
# may not fit the dialogs' texts).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "switches the computer off after a countdown")
# Lines as the control file shows them, each under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quiletta switches the computer off after a countdown you choose. Set 0 to 99"
  "hours and minutes on a small window that stays on top of the others and press"
  "the round button: when the countdown reaches zero, Quiletta saves its settings"
  "and asks the system to switch the power off. Other programs are closed without"
  "being asked, so save your work before the end.")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/LinuxPackageTime.cmake)
include(CPack)
