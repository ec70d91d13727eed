# The readers of the club and history record files. Their sources are compiled into the target
# so that they carry the fuzzer's coverage and the sanitizers; Qt Core itself is not instrumented.
set(chess_records_store_dir ${PROJECT_SOURCE_DIR}/store)
chess_fuzz_target(records_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/records_fuzz.cpp
  ${chess_records_store_dir}/recordfile.cpp
  ${chess_records_store_dir}/clubtable.cpp
  ${chess_records_store_dir}/historytable.cpp
  ${chess_records_store_dir}/memberpassword.cpp
  ${chess_records_store_dir}/savefile.cpp
)
target_include_directories(records_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(records_fuzz PRIVATE Qt6::Core)
