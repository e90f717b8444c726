# The German translation and the language list, built with lrelease into
# <build>/translations (where a program started in <build>/app finds them) and installed
# to <datadir>/drasvel/translations.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(DRASVEL_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations CACHE INTERNAL "Built translation files")
set(DRASVEL_TS_FILES ${PROJECT_SOURCE_DIR}/resources/translations/de.ts
  ${PROJECT_SOURCE_DIR}/resources/translations/languages.ts)
set_source_files_properties(${DRASVEL_TS_FILES} PROPERTIES OUTPUT_LOCATION ${DRASVEL_TRANSLATIONS_DIR})
add_custom_target(drasvel_translations ALL)
qt_add_lrelease(drasvel_translations TS_FILES ${DRASVEL_TS_FILES} OPTIONS -silent
  QM_FILES_OUTPUT_VARIABLE DRASVEL_QM_FILES)
# `cmake --build <build> --target update_translations` brings the German catalogue up to date with the
# program's sources (tests show no text to a user); resources/translations/README.md says how to
# translate what it adds.
file(GLOB_RECURSE DRASVEL_TRANSLATED_SOURCES LIST_DIRECTORIES false
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
  ${PROJECT_SOURCE_DIR}/blocks/*.cpp ${PROJECT_SOURCE_DIR}/blocks/*.h
  ${PROJECT_SOURCE_DIR}/programs/*.cpp ${PROJECT_SOURCE_DIR}/programs/*.h
  ${PROJECT_SOURCE_DIR}/robot/*.cpp ${PROJECT_SOURCE_DIR}/robot/*.h
  ${PROJECT_SOURCE_DIR}/vision/*.cpp ${PROJECT_SOURCE_DIR}/vision/*.h
  ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/kelmariscom/*.cpp ${PROJECT_SOURCE_DIR}/kelmariscom/*.h
  ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h)
list(FILTER DRASVEL_TRANSLATED_SOURCES EXCLUDE REGEX "/tests/")
qt_add_lupdate(drasvel_translations TS_FILES ${PROJECT_SOURCE_DIR}/resources/translations/de.ts
  SOURCES ${DRASVEL_TRANSLATED_SOURCES} INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
  OPTIONS -silent -locations absolute -no-obsolete)
install(FILES ${DRASVEL_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/drasvel/translations)
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/resources/translations/tests ${CMAKE_BINARY_DIR}/translations-tests)
endif()
