# The saved-game and FEN readers of the chess core, with the core compiled in for coverage.
file(GLOB chess_core_sources ${CMAKE_CURRENT_LIST_DIR}/../rules/*.cpp)
add_executable(gamefile_fuzz ${CMAKE_CURRENT_LIST_DIR}/gamefile_fuzz.cpp ${chess_core_sources})
target_include_directories(gamefile_fuzz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../rules)
target_compile_options(gamefile_fuzz PRIVATE -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
target_link_options(gamefile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
