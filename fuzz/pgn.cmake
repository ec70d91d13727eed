# The PGN, SAN and FEN readers and writers of the chess core, with the core compiled in for coverage.
file(GLOB chess_core_sources ${CMAKE_CURRENT_LIST_DIR}/../rules/*.cpp)
chess_fuzz_target(pgn_fuzz ${CMAKE_CURRENT_LIST_DIR}/pgn_fuzz.cpp ${chess_core_sources})
target_include_directories(pgn_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
