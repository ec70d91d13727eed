# The receiving side of network games: the record codec and its framing. The codec is compiled
# into the target so that it carries the fuzzer's coverage and the sanitizers; the rules core and
# Qt are linked as they are.
chess_fuzz_target(peer_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/peer_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/net/peercodec.cpp
  ${PROJECT_SOURCE_DIR}/store/recordfile.cpp
)
target_include_directories(peer_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(peer_fuzz PRIVATE chesscore Qt6::Core)
