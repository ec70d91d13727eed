# The online client's reply readers and directory reader, and the reference service's request
# handling. Their sources are compiled into the targets so that they carry the fuzzer's coverage
# and the sanitizers; Qt Core, SQLite and libsodium are not instrumented.
chess_fuzz_target(replies_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/replies_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/online/replyreaders.cpp
  ${PROJECT_SOURCE_DIR}/online/serviceoperations.cpp
  ${PROJECT_SOURCE_DIR}/online/servicedirectory.cpp
  ${PROJECT_SOURCE_DIR}/online/tournamentfile.cpp
  ${PROJECT_SOURCE_DIR}/store/textcipher.cpp
)
target_include_directories(replies_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(replies_fuzz PRIVATE Qt6::Core)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(FUZZ_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
chess_fuzz_target(service_request_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/service_request_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/server/formbody.cpp
  ${PROJECT_SOURCE_DIR}/server/passwords.cpp
  ${PROJECT_SOURCE_DIR}/server/servicecore.cpp
  ${PROJECT_SOURCE_DIR}/server/sqlitestorage.cpp
  ${PROJECT_SOURCE_DIR}/store/textcipher.cpp
)
target_include_directories(service_request_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(service_request_fuzz PRIVATE Qt6::Core PkgConfig::FUZZ_SODIUM PkgConfig::FUZZ_SQLITE3)
