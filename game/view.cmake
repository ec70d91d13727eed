# The program on screen: the board view, the three screens and the main window (static library
# chessview), and the executable chess in the program folder.
if(TARGET chessgame AND TARGET chesswidgets)
  find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Multimedia)
  file(GLOB chessview_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/view/*.cpp)
  list(REMOVE_ITEM chessview_sources ${CMAKE_CURRENT_LIST_DIR}/view/main.cpp
       ${CMAKE_CURRENT_LIST_DIR}/view/uiprobe.cpp)
  add_library(chessview STATIC ${chessview_sources})
  target_include_directories(chessview PUBLIC ${CMAKE_CURRENT_LIST_DIR}/view)
  target_link_libraries(chessview PUBLIC chessgame chessdata chesswidgets chessres Qt6::Gui
                                         Qt6::Widgets Qt6::Multimedia)

  add_executable(chess ${CMAKE_CURRENT_LIST_DIR}/view/main.cpp)
  target_link_libraries(chess PRIVATE chessview)
  # The packs are built beside the executable (res/ is added after game/, hence by name).
  add_dependencies(chess respacks record_files)
endif()

# The responsiveness probe: the longest stall of the event loop while the computer searches at
# level 7. A developer tool, not part of the program folder.
if(TARGET chessview)
  add_executable(uiprobe ${CMAKE_CURRENT_LIST_DIR}/view/uiprobe.cpp)
  target_link_libraries(uiprobe PRIVATE chessview)
  target_compile_definitions(uiprobe PRIVATE CHESS_BIN_DIR="${CHESS_BIN_DIR}")
  set_target_properties(uiprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()
