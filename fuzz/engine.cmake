# The engine's line splitter and "bestmove" reader, with the chess core compiled in for coverage.
# Neither needs Qt.
file(GLOB chess_engine_fuzz_core ${CMAKE_CURRENT_LIST_DIR}/../rules/*.cpp)
chess_fuzz_target(engine_fuzz ${CMAKE_CURRENT_LIST_DIR}/engine_fuzz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../engine/linesplitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../engine/uciprotocol.cpp
  ${chess_engine_fuzz_core})
target_include_directories(engine_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
