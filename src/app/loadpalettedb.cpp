#include "app/loadpalettedb.h"

#include "model/palettedb.h"
#include "utils/numberutils.h"
#include "utils/stringutils.h"
#include "utils/texttokenizer.h"

#include <QFile>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace
{

// A colour text is usable when it is made of whole RRGGBB groups of hex digits.
bool isColorText(const std::string& text)
{
    if (text.size() % 6 != 0)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

void loadPaletteDB(PaletteDB* collection)
{
    // The random collection command and the randomised quantisers draw from this seed.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    QFile file(QStringLiteral(":res/texts/db.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    parsePaletteDB(bytes.toStdString(), collection);
}

void parsePaletteDB(const std::string& text, PaletteDB* collection)
{
    TextTokenizer lines(text, "\n");
    while (lines.hasNext()) {
        const std::string line = trim(lines.next());
        if (line.empty())
            continue;
        // A line that breaks "name;RRGGBB...;" would give a palette with a
        // wrong name or wrong colours: it is skipped.
        TextTokenizer fields(line, ";");
        if (fields.size() != 3 || !fields.get(2).empty())
            continue;
        const std::string name = fields.get(0);
        const std::string colors = fields.get(1);
        if (name.empty() || !isColorText(colors))
            continue;
        Palette<unsigned int> palette;
        for (std::size_t k = 0; k < colors.size(); k += 6) {
            const unsigned int red = hexPairToByte(colors[k], colors[k + 1]);
            const unsigned int green = hexPairToByte(colors[k + 2], colors[k + 3]);
            const unsigned int blue = hexPairToByte(colors[k + 4], colors[k + 5]);
            palette.addColor(red * 256, green * 256, blue * 256, 65535);
        }
        palette.setAttribute(ATTRIBUTE_NAME, name);
        collection->push_back(palette);
    }
}
