/*
 * Builds the table of board styles once and hands out a reference to it. One file-local helper
 * packs a material's five values; another fills a BoardStyle from its names, three materials,
 * label colour and the optional scene, scene colour and decoration. build lists twenty-five
 * styles, indices 0 through 24, pushed in index order so each entry's index equals its place in
 * the vector. Several rows reuse the same material objects. Callers go through BoardStyles::all,
 * whose static local runs build on the first call only.
 */
#include "boardstyles.h"

namespace {

// Packs finish, the two colours, the scale and the seed into a Material in that order. Solid and
// Lacquer rows pass a default QColor as the second colour.
Material mat(Finish f, QColor a, QColor b, double scale, uint32_t seed) {
    return {f, a, b, scale, seed};
}

// Fills every BoardStyle field except inPack, which keeps its default of true. The companion stem
// gives both strip names by suffix: companion "BoD2Maple" gives vName "BoD2MapleV" and gName
// "BoD2MapleG". Rows that omit the last three arguments get Scene::Table, the colour (40, 30, 25)
// and no decoration. Every style starts with the DejaVu Serif label font, and only style 7 changes
// it afterwards.
BoardStyle style(int index, const QString& main, const QString& companion, Material light,
                 Material dark, Material frame, QColor label, Scene scene = Scene::Table,
                 QColor sceneColour = QColor(40, 30, 25), Decoration deco = Decoration::None) {
    BoardStyle s;
    s.index = index;
    s.mainName = main;
    s.vName = companion + "V";
    s.gName = companion + "G";
    s.light = light;
    s.dark = dark;
    s.frame = frame;
    s.label = label;
    s.labelFont = "DejaVu Serif";
    s.scene = scene;
    s.sceneColour = sceneColour;
    s.decoration = deco;
    return s;
}

// Returns the styles in index order. Every distinct material here has its own seed. Many rows
// follow the pattern index × 10 plus 1, 2 and 3 for light, dark and frame, as style 14 does with
// 141, 142 and 143. The shared materials use 11–13, 21–23, 41–43 and 51–53 instead.
std::vector<BoardStyle> build() {
    using F = Finish;
    // Shared materials.
    const Material blueLight =
        mat(F::Marble, QColor(214, 222, 236), QColor(120, 140, 180), 1.2, 11);
    const Material blueDark = mat(F::Marble, QColor(28, 44, 96), QColor(150, 170, 220), 1.2, 12);
    const Material blueFrame = mat(F::Marble, QColor(16, 26, 62), QColor(110, 130, 190), 0.7, 13);
    const Material greenLight =
        mat(F::Marble, QColor(222, 232, 214), QColor(130, 170, 130), 1.2, 21);
    const Material greenDark = mat(F::Marble, QColor(22, 88, 52), QColor(150, 210, 160), 1.2, 22);
    const Material greenFrame = mat(F::Marble, QColor(12, 52, 30), QColor(110, 170, 120), 0.7, 23);
    const Material mapleLight = mat(F::Wood, QColor(238, 210, 160), QColor(200, 160, 105), 1.0, 41);
    const Material mapleDark = mat(F::Wood, QColor(170, 115, 62), QColor(120, 76, 36), 1.0, 42);
    const Material mapleFrame = mat(F::Wood, QColor(150, 98, 50), QColor(96, 58, 26), 0.6, 43);
    const Material mahogLight = mat(F::Wood, QColor(226, 180, 130), QColor(190, 135, 90), 1.0, 51);
    const Material mahogDark = mat(F::Wood, QColor(112, 40, 24), QColor(70, 20, 12), 1.0, 52);
    const Material mahogFrame = mat(F::Wood, QColor(84, 28, 16), QColor(50, 14, 8), 0.6, 53);

    std::vector<BoardStyle> v;
    // Style 0 is held in a local so inPack can be cleared before it is pushed, since style() never
    // sets that flag.
    BoardStyle s0 = style(0, "ImageBoard", "ImageBoard", greenLight, greenDark, greenFrame,
                          QColor(230, 240, 220));
    s0.inPack = false;
    v.push_back(s0);
    // Style 1's main name is all capitals while its companion stem is mixed case, so its strips
    // are "BoD2BMarbV" and "BoD2BMarbG", not names derived from the main image.
    v.push_back(
        style(1, "BOD2BMARB", "BoD2BMarb", blueLight, blueDark, blueFrame, QColor(220, 228, 255)));
    // Styles 2 and 3 define their materials inline. Style 2's colours are close to the shared
    // green ones but not equal, and its seeds are 24 to 26.
    v.push_back(style(2, "BoD2GMarb", "BoD2GMarb",
                      mat(F::Marble, QColor(230, 236, 222), QColor(140, 180, 140), 1.1, 24),
                      mat(F::Marble, QColor(30, 104, 64), QColor(170, 220, 170), 1.1, 25),
                      mat(F::Marble, QColor(20, 70, 40), QColor(140, 200, 150), 0.7, 26),
                      QColor(235, 245, 225)));
    v.push_back(style(3, "BoD2TMarb", "BoD2TMarb",
                      mat(F::Marble, QColor(218, 240, 238), QColor(110, 180, 178), 1.2, 31),
                      mat(F::Marble, QColor(18, 118, 120), QColor(160, 230, 225), 1.2, 32),
                      mat(F::Marble, QColor(10, 70, 74), QColor(120, 200, 200), 0.7, 33),
                      QColor(225, 250, 248)));
    v.push_back(style(4, "BoD2Maple", "BoD2Maple", mapleLight, mapleDark, mapleFrame,
                      QColor(255, 236, 200)));
    v.push_back(style(5, "BoD2Mahog", "BoD2Mahog", mahogLight, mahogDark, mahogFrame,
                      QColor(250, 214, 170)));
    // The decoration is set after construction so style 6 keeps the default Table scene and scene
    // colour. Passing it to style() would mean restating both defaults to reach the last
    // parameter.
    BoardStyle s6 = style(6, "BoD2Metal", "BoD2Metal",
                          mat(F::Metal, QColor(214, 218, 224), QColor(150, 156, 166), 1.0, 61),
                          mat(F::Metal, QColor(84, 90, 100), QColor(40, 44, 52), 1.0, 62),
                          mat(F::Metal, QColor(120, 126, 136), QColor(70, 74, 84), 1.0, 63),
                          QColor(20, 24, 30));
    s6.decoration = Decoration::Rivets;
    v.push_back(s6);
    BoardStyle s7 =
        style(7, "ImageBoardA", "ImageBoard", mat(F::Solid, QColor(246, 242, 230), QColor(), 1, 71),
              mat(F::Solid, QColor(104, 132, 164), QColor(), 1, 72),
              mat(F::Solid, QColor(52, 64, 80), QColor(), 1, 73), QColor(240, 240, 240));
    // The stem "ImageBoard" would give style 7 the same companion names as style 0, so both are
    // replaced here. Its main name "ImageBoardA" already differs from style 0's.
    s7.vName = "ImageBoardVA";
    s7.gName = "ImageBoardGA";
    // Style 7 is the only style whose label font is changed from the default.
    s7.labelFont = "Liberation Sans";
    s7.inPack = false;
    v.push_back(s7);

    // From here on, each row passes a scene and scene colour explicitly. Styles 8 to 15 all use
    // the Table scene, each with its own surround colour.
    v.push_back(style(8, "BoD3BMarb", "BoD3BMarb", blueLight, blueDark, blueFrame,
                      QColor(220, 228, 255), Scene::Table, QColor(20, 26, 48)));
    v.push_back(style(9, "BoD3GMarb", "BoD3GMarb", greenLight, greenDark, greenFrame,
                      QColor(230, 245, 225), Scene::Table, QColor(18, 40, 26)));
    v.push_back(style(10, "BoD3GrMar", "BoD3GrMar",
                      mat(F::Marble, QColor(236, 236, 234), QColor(140, 140, 146), 1.2, 101),
                      mat(F::Marble, QColor(92, 94, 100), QColor(200, 200, 206), 1.2, 102),
                      mat(F::Marble, QColor(60, 62, 66), QColor(170, 170, 176), 0.7, 103),
                      QColor(240, 240, 240), Scene::Table, QColor(36, 36, 40)));
    // Style 11 pairs a light frame with a dark label colour, the reverse of the neighbouring
    // marble rows.
    v.push_back(style(11, "BoD3NAMar", "BoD3NAMar",
                      mat(F::Marble, QColor(226, 244, 240), QColor(120, 190, 186), 1.2, 111),
                      mat(F::Marble, QColor(24, 128, 128), QColor(170, 236, 230), 1.2, 112),
                      mat(F::Marble, QColor(236, 232, 222), QColor(170, 160, 150), 0.7, 113),
                      QColor(20, 80, 80), Scene::Table, QColor(20, 56, 60)));
    v.push_back(style(12, "BoD3Maple", "BoD3Maple", mapleLight, mapleDark, mapleFrame,
                      QColor(255, 236, 200), Scene::Table, QColor(58, 40, 26)));
    v.push_back(style(13, "BoD3Mahog", "BoD3Mahog", mahogLight, mahogDark, mahogFrame,
                      QColor(250, 214, 170), Scene::Table, QColor(44, 18, 12)));
    // Styles 14 and 15 are the only Table-scene rows that pass a decoration to style() directly.
    v.push_back(style(14, "BoD3BMeta", "BoD3BMeta",
                      mat(F::Metal, QColor(236, 200, 120), QColor(180, 130, 60), 1.0, 141),
                      mat(F::Metal, QColor(120, 70, 30), QColor(70, 38, 14), 1.0, 142),
                      mat(F::Metal, QColor(170, 120, 50), QColor(100, 66, 24), 1.0, 143),
                      QColor(60, 30, 8), Scene::Table, QColor(34, 22, 12), Decoration::Engraving));
    v.push_back(style(15, "BoD3WMeta", "BoD3WMeta",
                      mat(F::Metal, QColor(226, 230, 236), QColor(170, 176, 186), 1.0, 151),
                      mat(F::Metal, QColor(72, 78, 90), QColor(36, 40, 50), 1.0, 152),
                      mat(F::Metal, QColor(150, 156, 166), QColor(90, 96, 106), 1.0, 153),
                      QColor(20, 24, 32), Scene::Table, QColor(26, 30, 38), Decoration::Rivets));
    // Each style from 16 to 24 has its own non-Table scene. Style 18 is the only one of these with
    // no decoration.
    v.push_back(style(16, "BoD3IsleL", "BoD3IsleL",
                      mat(F::Stone, QColor(232, 214, 170), QColor(190, 160, 110), 1.5, 161),
                      mat(F::Moss, QColor(70, 104, 52), QColor(40, 66, 30), 1.0, 162),
                      mat(F::Wood, QColor(110, 84, 58), QColor(70, 50, 34), 0.7, 163),
                      QColor(250, 236, 200), Scene::Island, QColor(40, 110, 160),
                      Decoration::Paws));
    v.push_back(
        style(17, "BoD3Irish", "BoD3Irish", mat(F::Solid, QColor(244, 246, 236), QColor(), 1, 171),
              mat(F::Moss, QColor(30, 140, 60), QColor(16, 96, 40), 1.0, 172),
              mat(F::Wood, QColor(26, 90, 44), QColor(14, 60, 28), 0.8, 173), QColor(250, 210, 90),
              Scene::Hills, QColor(90, 170, 80), Decoration::Shamrocks));
    v.push_back(style(18, "BoD3Stone", "BoD3Stone",
                      mat(F::Stone, QColor(214, 208, 196), QColor(150, 144, 132), 1.0, 181),
                      mat(F::Stone, QColor(96, 92, 88), QColor(54, 52, 50), 1.0, 182),
                      mat(F::Stone, QColor(130, 124, 116), QColor(80, 76, 72), 0.6, 183),
                      QColor(240, 236, 226), Scene::Quarry, QColor(120, 112, 100)));
    v.push_back(style(19, "BoD3NutsB", "BoD3NutsB",
                      mat(F::Metal, QColor(222, 224, 220), QColor(170, 172, 168), 1.0, 191),
                      mat(F::Metal, QColor(70, 74, 70), QColor(40, 42, 40), 1.0, 192),
                      mat(F::Metal, QColor(110, 100, 80), QColor(70, 60, 44), 1.0, 193),
                      QColor(250, 220, 80), Scene::Workshop, QColor(190, 160, 110),
                      Decoration::Bolts));
    v.push_back(style(20, "BoD3Medie", "BoD3Medie",
                      mat(F::Stone, QColor(226, 210, 170), QColor(180, 160, 120), 1.2, 201),
                      mat(F::Wood, QColor(92, 58, 34), QColor(60, 36, 20), 1.0, 202),
                      mat(F::Stone, QColor(120, 112, 100), QColor(76, 70, 62), 0.8, 203),
                      QColor(250, 230, 170), Scene::Castle, QColor(110, 150, 200),
                      Decoration::Shields));
    v.push_back(
        style(21, "BoD3Hallo", "BoD3Hallo", mat(F::Solid, QColor(250, 160, 40), QColor(), 1, 211),
              mat(F::Stone, QColor(42, 30, 52), QColor(20, 14, 26), 1.0, 212),
              mat(F::Wood, QColor(60, 40, 60), QColor(30, 20, 30), 0.8, 213), QColor(250, 170, 40),
              Scene::Night, QColor(20, 16, 50), Decoration::Pumpkins));
    // Style 22 is the only style using Sprinkles, on its light squares and frame, with a Solid
    // dark square between them.
    v.push_back(style(22, "BoD3Desse", "BoD3Desse",
                      mat(F::Sprinkles, QColor(252, 238, 210), QColor(236, 214, 180), 1, 221),
                      mat(F::Solid, QColor(100, 56, 30), QColor(), 1, 222),
                      mat(F::Sprinkles, QColor(246, 176, 196), QColor(230, 150, 176), 1, 223),
                      QColor(120, 60, 30), Scene::Kitchen, QColor(250, 220, 230),
                      Decoration::Frosting));
    // Style 23 is the only style using Lacquer, for its frame.
    v.push_back(style(23, "BoD3China", "BoD3China",
                      mat(F::Marble, QColor(236, 230, 206), QColor(200, 190, 160), 1.0, 231),
                      mat(F::Marble, QColor(40, 120, 90), QColor(150, 210, 180), 1.2, 232),
                      mat(F::Lacquer, QColor(170, 20, 20), QColor(), 1, 233), QColor(250, 210, 80),
                      Scene::Silk, QColor(150, 16, 20), Decoration::Lanterns));
    v.push_back(style(24, "BoD3Afric", "BoD3Afric",
                      mat(F::Wood, QColor(222, 184, 120), QColor(184, 140, 80), 1.0, 241),
                      mat(F::Wood, QColor(70, 40, 22), QColor(40, 22, 12), 1.0, 242),
                      mat(F::Wood, QColor(150, 70, 30), QColor(90, 40, 16), 0.7, 243),
                      QColor(250, 220, 150), Scene::Savanna, QColor(240, 140, 50),
                      Decoration::Tribal));
    return v;
}

}  // namespace

// The static local is filled by build() on the first call, and C++ runs that initialisation once
// even if first calls happen concurrently. The returned reference stays valid until the program
// ends.
const std::vector<BoardStyle>& BoardStyles::all() {
    static const std::vector<BoardStyle> styles = build();
    return styles;
}
