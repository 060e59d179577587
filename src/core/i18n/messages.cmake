# The message accessors of `S` are generated at build time from the three catalogs by msggen, a
# host tool, into the build tree, and compiled into ovcore like any other source (AUTOMOC sees the
# generated header).
set(OV_MESSAGE_CATALOGS
  ${CMAKE_CURRENT_LIST_DIR}/messages_en.json   # first: English gives every accessor its default
  ${CMAKE_CURRENT_LIST_DIR}/messages_de.json
  ${CMAKE_CURRENT_LIST_DIR}/messages_zh.json)
set(OV_MESSAGES_OUT ${CMAKE_CURRENT_BINARY_DIR}/generated)

add_executable(msggen ${PROJECT_SOURCE_DIR}/tools/msggen/msggen.cpp)
target_link_libraries(msggen PRIVATE Boost::json)
target_compile_definitions(msggen PRIVATE BOOST_JSON_NO_LIB)

add_custom_command(
  OUTPUT ${OV_MESSAGES_OUT}/i18n/s.h ${OV_MESSAGES_OUT}/i18n/s.cpp
  COMMAND msggen ${OV_MESSAGES_OUT} ${OV_MESSAGE_CATALOGS}
  DEPENDS msggen ${OV_MESSAGE_CATALOGS}
  COMMENT "Generating the message accessors"
  VERBATIM)

target_sources(ovcore PRIVATE ${OV_MESSAGES_OUT}/i18n/s.h ${OV_MESSAGES_OUT}/i18n/s.cpp)
target_include_directories(ovcore PUBLIC ${OV_MESSAGES_OUT})
