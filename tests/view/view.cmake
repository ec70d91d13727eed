# The board view and the main window: QtTest programs on the offscreen platform. The game test
# plays through the real window, so it needs the packs and the record files of the program folder.
if(TARGET chessview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(view_game_test ${CMAKE_CURRENT_LIST_DIR}/view_game_test.cpp)
  target_link_libraries(view_game_test PRIVATE chessview Qt6::Test)
  target_compile_definitions(view_game_test PRIVATE CHESS_BIN_DIR="${CHESS_BIN_DIR}")
  add_dependencies(view_game_test respacks record_files)
  add_test(NAME view_game_test COMMAND view_game_test)
  set_tests_properties(view_game_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
endif()
