# The settings file reader. Its sources are compiled into the target so that they carry the
# fuzzer's coverage and the sanitizers; Qt Core itself is not instrumented.
set(chess_store_dir ${PROJECT_SOURCE_DIR}/store)
chess_fuzz_target(settings_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/settings_fuzz.cpp
  ${chess_store_dir}/settings.cpp
  ${chess_store_dir}/textcipher.cpp
  ${chess_store_dir}/savefile.cpp
)
target_include_directories(settings_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(settings_fuzz PRIVATE Qt6::Core)
