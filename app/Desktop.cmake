# Desktop integration: the launcher, its icon, the AppStream metadata (with the project's
# version), the type of workspace files, the examples, the licence and the real-time limits,
# installed where a Debian desktop looks for them; checked by the validators in the tests.
set(DRASVEL_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
set(DRASVEL_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/org.drasvel.drasvel.metainfo.xml)
configure_file(${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.metainfo.xml.in ${DRASVEL_METAINFO} @ONLY)
install(FILES ${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DRASVEL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The example programs and the simulator scripts they are shown with.
file(GLOB DRASVEL_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.kdw ${PROJECT_SOURCE_DIR}/examples/*.sim)
install(FILES ${DRASVEL_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/drasvel/examples)
# The README beside the licence: the real-time warning sends the user to it.
install(FILES ${PROJECT_SOURCE_DIR}/COPYING ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Under PREFIX/etc: pam_limits reads /etc/security/limits.d only, where the administrator
# copies it (README, "Real-time cycles").
install(FILES ${DRASVEL_DESKTOP_DIR}/95-drasvel-realtime.conf DESTINATION ${CMAKE_INSTALL_SYSCONFDIR}/security/limits.d)

if(BUILD_TESTING)
  find_program(DRASVEL_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(DRASVEL_APPSTREAMCLI appstreamcli)
  find_program(DRASVEL_UPDATE_MIME_DATABASE update-mime-database)
  if(DRASVEL_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_file_valid
      COMMAND ${DRASVEL_DESKTOP_FILE_VALIDATE} ${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.desktop)
  endif()
  if(DRASVEL_APPSTREAMCLI)
    add_test(NAME appstream_metadata_valid
      COMMAND ${DRASVEL_APPSTREAMCLI} validate --no-net --pedantic ${DRASVEL_METAINFO})
  endif()
  add_test(NAME desktop_metadata_agree
    COMMAND ${CMAKE_COMMAND} -DDESKTOP=${DRASVEL_DESKTOP_DIR}/org.drasvel.drasvel.desktop -DMETAINFO=${DRASVEL_METAINFO}
      -DREADME=${PROJECT_SOURCE_DIR}/README.md -DCOPYING=${PROJECT_SOURCE_DIR}/COPYING
      -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckDesktopAgreement.cmake)
  # An installation into a scratch folder holds the program, translations, help, examples,
  # licence and limits, and its workspace type reaches the MIME database under the launcher's name;
  # the README says what it installs and what a user sets for it.
  add_test(NAME install_layout
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
      -DUPDATE_MIME_DATABASE=${DRASVEL_UPDATE_MIME_DATABASE} -DREADME=${PROJECT_SOURCE_DIR}/README.md -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckInstall.cmake)
  # Installations of the build take turns: each writes the build's install manifest.
  set_tests_properties(install_layout PROPERTIES RESOURCE_LOCK build_install)
endif()
