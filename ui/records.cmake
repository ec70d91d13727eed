# The signed record files the program ships with (empty club, empty histories) are written at
# build time into the program folder by a small generator that uses the program's own code.
if(TARGET chessdata)
  add_executable(records_gen ${CMAKE_CURRENT_LIST_DIR}/gen/records_gen.cpp)
  target_link_libraries(records_gen PRIVATE chessdata)
  # The generator is a build tool, not part of the program folder.
  set_target_properties(records_gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

  set(chess_record_files ${CHESS_BIN_DIR}/Chess.clb ${CHESS_BIN_DIR}/Chess.net
                         ${CHESS_BIN_DIR}/Chess.uci)
  add_custom_command(
    OUTPUT ${chess_record_files}
    COMMAND records_gen ${CHESS_BIN_DIR}
    DEPENDS records_gen
    COMMENT "Writing the signed record files into the program folder"
    VERBATIM)
  add_custom_target(record_files ALL DEPENDS ${chess_record_files})

  if(CHESS_BUILD_TESTS)
    add_test(NAME shipped_record_files_valid COMMAND records_gen --check ${CHESS_BIN_DIR})
  endif()
endif()
