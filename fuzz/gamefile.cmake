# The saved-game and FEN readers of the chess core, with the core compiled in for coverage.
file(GLOB chess_core_sources ${CMAKE_CURRENT_LIST_DIR}/../rules/*.cpp)
chess_fuzz_target(gamefile_fuzz ${CMAKE_CURRENT_LIST_DIR}/gamefile_fuzz.cpp ${chess_core_sources})
target_include_directories(gamefile_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
