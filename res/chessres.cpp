/*
 * Registers the compiled resource bundle through a namespace-free wrapper.
 */
#include "chessres.h"

#include <QtGlobal>

// Q_INIT_RESOURCE has to be expanded outside any namespace, so the call sits here rather than in
// chess.
static void initChessres() {
    Q_INIT_RESOURCE(chessres);
}

namespace chess {
void initCompiledResources() {
    initChessres();
}
}  // namespace chess
