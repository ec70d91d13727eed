// Every picture the board view and the main window draw: the board of the chosen style with its
// two coordinate strips, the twelve piece pictures of the chosen set (and their small variants
// for the material panel), the backgrounds and the title images. Boards 0 and 7 and the flat
// sets are compiled in; the other boards and the upright sets come from the two packs beside the
// executable.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace chess {

class ArtStore {
  public:
    // Colours of the piece pictures: "W" white, "R" black.
    enum Colour { White = 0, Black = 1 };

    static constexpr char BoardsPack[] = "ZarBoards02.rcc";
    static constexpr char PiecesPack[] = "ZarChess01.rcc";
    static constexpr char SpeechPack[] = "ZarBSpeech2.rcc";

    // Registers a pack from the program folder, else from its parent folder, else from the
    // executable's folder (an installed copy). False when none holds it. A pack registered once
    // stays registered.
    static bool registerPack(const QString& programFolder, const QString& packName);

    // The board picture of a style with its "G" (file letters) and "V" (rank digits) strips.
    // False when the style needs the boards pack and it is not registered; nothing changes then.
    bool loadBoardArt(int style);
    // The twelve pictures of a piece set: 1-5 flat, 11-31 upright. False when an upright set
    // is asked for and the pieces pack is not registered, or the set number is unknown.
    bool loadPieceArt(int set);

    int boardStyle() const { return boardStyle_; }
    int pieceSet() const { return pieceSet_; }
    bool upright() const { return pieceSet_ > 10; }
    // Distance from the top of an upright picture to the point that stands on the square.
    int footOffset() const { return footOffset_; }

    const QImage& board() const { return board_; }
    // The coordinate strips: file letters and rank digits as the user playing white sees them,
    // and as the user playing black does.
    const QImage& companionG(bool forBlack = false) const {
        return forBlack ? companionGBlack_ : companionG_;
    }
    const QImage& companionV(bool forBlack = false) const {
        return forBlack ? companionVBlack_ : companionV_;
    }

    // kind 1 pawn .. 6 king.
    const QImage& piece(Colour colour, int kind) const { return pieces_[colour][kind]; }
    const QImage& smallPiece(Colour colour, int kind) const { return small_[colour][kind]; }
    // The picture of a piece code on the board: the user's pieces are white when the top side
    // plays black (topSideColour 2), the opponent's the other colour.
    const QImage& pieceForCode(int code, int topSideColour) const;
    const QImage& smallPieceForCode(int code, int topSideColour) const;
    static Colour colourOfCode(int code, int topSideColour);

    // The main window background of a colour theme (0 or 1), 900 x 600.
    static QImage background(int theme);
    // The title image for a language (0..3) and colour letter 'G' or 'Y', 600 x 60.
    static QImage title(int language, char colour);

  private:
    int boardStyle_ = -1;
    int pieceSet_ = 0;
    int footOffset_ = 130;
    QImage board_;
    QImage companionG_;
    QImage companionV_;
    QImage companionGBlack_;
    QImage companionVBlack_;
    std::array<std::array<QImage, 7>, 2> pieces_;
    std::array<std::array<QImage, 7>, 2> small_;
};

}  // namespace chess
