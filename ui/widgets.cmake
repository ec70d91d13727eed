# The program's own controls and small dialogs: the embossed label, the cross-fading text, the
# hint window, the coloured button, the GIF animation, and the question, message, records and
# promotion windows. Sources live in ui/widgets/ so that they stay out of the Qt-Core-only
# chessdata library.
if(TARGET chessdata)
  find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
  file(GLOB chesswidgets_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/widgets/*.cpp)
  add_library(chesswidgets STATIC ${chesswidgets_sources})
  target_include_directories(chesswidgets PUBLIC ${CMAKE_CURRENT_LIST_DIR}/widgets)
  target_link_libraries(chesswidgets PUBLIC chessdata chessres Qt6::Gui Qt6::Widgets)
endif()
