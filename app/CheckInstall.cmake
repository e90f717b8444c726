# Installs the build into PREFIX and checks that everything a user needs is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/drasvel share/drasvel/translations/de.qm share/drasvel/translations/languages.qm
    share/drasvel/doc/en/index.html share/drasvel/doc/de/index.html share/drasvel/examples/running-sum.kdw
    share/drasvel/examples/toggle-input.sim
    share/applications/org.drasvel.drasvel.desktop share/metainfo/org.drasvel.drasvel.metainfo.xml
    share/icons/hicolor/scalable/apps/org.drasvel.drasvel.svg share/mime/packages/org.drasvel.drasvel.xml
    share/doc/drasvel/COPYING share/doc/drasvel/README.md etc/security/limits.d/95-drasvel-realtime.conf)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
# The README names every program the installation puts in PREFIX/bin, and no other.
file(GLOB installed_programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT installed_programs)
file(READ ${README} readme)
if(NOT readme MATCHES "--prefix PREFIX` puts ([^\n]*(\n[^\n]+)*) in `PREFIX/bin`")
  message(FATAL_ERROR "the README does not say what the installation puts in PREFIX/bin")
endif()
string(REGEX MATCHALL "`[^`]+`" named_programs "${CMAKE_MATCH_1}")
list(TRANSFORM named_programs REPLACE "`" "")
list(SORT named_programs)
if(NOT named_programs STREQUAL installed_programs)
  message(FATAL_ERROR "the README names (${named_programs}) in PREFIX/bin, the installation puts (${installed_programs})")
endif()
# The installed programs find their libraries (zefrim, the robot link) without the build tree.
foreach(program kdwrun kelmaris-sim)
  execute_process(COMMAND ${PREFIX}/bin/${program} --help RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "installed ${program} does not start: ${errors}")
  endif()
endforeach()
# One version: the one drasvel reports is the release the metadata names.
execute_process(COMMAND ${PREFIX}/bin/drasvel --version RESULT_VARIABLE result OUTPUT_VARIABLE reported)
if(NOT result EQUAL 0 OR NOT reported MATCHES "^drasvel ([0-9]+\\.[0-9]+\\.[0-9]+)\n$")
  message(FATAL_ERROR "drasvel --version: '${reported}' (status ${result})")
endif()
set(version ${CMAKE_MATCH_1})
file(READ ${PREFIX}/share/metainfo/org.drasvel.drasvel.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${version}\"")
  message(FATAL_ERROR "the metadata's release is not drasvel's version ${version}")
endif()
# Workspace files get the launcher's type from the MIME database built over the installation.
file(STRINGS ${PREFIX}/share/applications/org.drasvel.drasvel.desktop mime_line REGEX "^MimeType=")
if(NOT mime_line MATCHES "=(.*;)?application/x-drasvel-workspace")
  message(FATAL_ERROR "the launcher does not name the workspace type: ${mime_line}")
endif()
if(UPDATE_MIME_DATABASE)
  # With the installation on the search path the tool is silent unless the type file is wrong.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${PREFIX}/share
      ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "update-mime-database: ${errors}")
  endif()
  # Off the search path it warns that the type is not found there; the README says what to set.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=/usr/share XDG_DATA_HOME=${PREFIX}/elsewhere
      ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(errors MATCHES "not in the search path" AND NOT readme MATCHES "XDG_DATA_DIRS=\"PREFIX/share:")
    message(FATAL_ERROR "update-mime-database warns off the search path, and the README does not say to set XDG_DATA_DIRS")
  endif()
  file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "application/x-drasvel-workspace:\\*\\.kdw$")
  if(NOT globs)
    message(FATAL_ERROR "*.kdw is not a drasvel workspace in the MIME database")
  endif()
endif()
