# SPDX-License-Identifier: GPL-3.0-or-later
# The program's translations: translations/orlith_<language>.ts, made and kept with Qt's lupdate,
# compiled by lrelease into .qm files that the GUI library carries as resources (:/i18n/).
# The texts are the ones marked ORLITH_TEXT / ORLITH_COUNT_TEXT in the sources (core/util/text_catalogue.h).

get_target_property(_orlith_qmake Qt6::qmake IMPORTED_LOCATION)
get_filename_component(_orlith_qt_bin "${_orlith_qmake}" DIRECTORY)
find_program(ORLITH_LUPDATE lupdate HINTS ${_orlith_qt_bin} /usr/lib/qt6/bin NO_DEFAULT_PATH REQUIRED)
find_program(ORLITH_LRELEASE lrelease HINTS ${_orlith_qt_bin} /usr/lib/qt6/bin NO_DEFAULT_PATH REQUIRED)

file(GLOB ORLITH_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/orlith_*.ts)
# How lupdate reads the marks; the check of the catalogues runs it the same way.
set(ORLITH_LUPDATE_OPTIONS -silent -locations none -no-obsolete
    -tr-function-alias QT_TR_NOOP=ORLITH_TEXT,QT_TR_N_NOOP=ORLITH_COUNT_TEXT,Q_DECLARE_TR_FUNCTIONS=ORLITH_TEXT_CONTEXT)
# Every program text lives in the core's tables.
set(ORLITH_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/src/core)

set(_orlith_qm_dir ${CMAKE_BINARY_DIR}/translations)
set(_orlith_qrc ${_orlith_qm_dir}/translations.qrc)
set(_orlith_qrc_text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/i18n\">\n")
set(ORLITH_QM_FILES)
foreach(_ts ${ORLITH_TS_FILES})
  get_filename_component(_name ${_ts} NAME_WE)
  set(_qm ${_orlith_qm_dir}/${_name}.qm)
  add_custom_command(OUTPUT ${_qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_orlith_qm_dir}
    COMMAND ${ORLITH_LRELEASE} -silent ${_ts} -qm ${_qm}
    DEPENDS ${_ts} VERBATIM)
  list(APPEND ORLITH_QM_FILES ${_qm})
  string(APPEND _orlith_qrc_text "    <file>${_name}.qm</file>\n")
endforeach()
string(APPEND _orlith_qrc_text "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${_orlith_qrc} CONTENT "${_orlith_qrc_text}")
set_source_files_properties(${_orlith_qrc} PROPERTIES OBJECT_DEPENDS "${ORLITH_QM_FILES}")
add_custom_target(orlith_translations DEPENDS ${ORLITH_QM_FILES})
set(ORLITH_TRANSLATIONS_QRC ${_orlith_qrc})

# cmake --build build --target orlith_update_translations: brings every .ts up to the sources
# (new texts come in unfinished, removed ones go), for translators to fill in with Qt Linguist.
add_custom_target(orlith_update_translations
  COMMAND ${ORLITH_LUPDATE} ${ORLITH_LUPDATE_OPTIONS} ${ORLITH_TEXT_SOURCES} -ts ${ORLITH_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)

# The check that every translation has every text of the catalogue and none that is gone.
# Without -no-obsolete, so that a text the sources lost shows up as such.
set(ORLITH_CHECK_OPTIONS ${ORLITH_LUPDATE_OPTIONS})
list(REMOVE_ITEM ORLITH_CHECK_OPTIONS -no-obsolete)
add_test(NAME TranslationsComplete
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-translations.sh ${ORLITH_LUPDATE} ${ORLITH_CHECK_OPTIONS})
