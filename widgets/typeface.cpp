#include "typeface.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QResource>
#include <QStringList>
#include <cmath>
#include <stdexcept>
#include <thread>

#ifdef SCOREBOARD_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

QString g_family;
bool g_substitute = false;

// Impact's line box is 1.2197 em; the stand-in's caps are shorter, so its
// baseline sits a little higher than Impact's (1.0088 em) to centre them alike.
constexpr double kLineHeightEm = 2498.0 / 2048.0;
constexpr double kSubstituteAscentEm = 0.97;

// The face as built into the program. Stored uncompressed, it is handed over where it
// lies rather than copied: it stays in place as long as the program runs.
QByteArray bundledFace()
{
    const QResource face(QString::fromLatin1(Typeface::kBundledResource));
    if (face.isValid() && face.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()),
                                       qsizetype(face.size()));
    return face.uncompressedData();
}

// The thread that reads the font configuration; waited for before Qt reads it itself,
// since two first readings would each read all of it.
class EarlyConfiguration
{
public:
    ~EarlyConfiguration() { wait(); }
    void start()
    {
#ifdef SCOREBOARD_FONTCONFIG
        if (!m_thread.joinable()) m_thread = std::thread([] { FcInit(); });
#endif
    }
    void wait()
    {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::thread m_thread;
};

EarlyConfiguration g_early;

} // namespace

namespace Typeface {

void loadSystemConfigurationEarly()
{
    g_early.start();
}

void install()
{
    g_early.wait();
    if (!g_family.isEmpty()) return;
    if (QFontDatabase::families().contains(QString::fromLatin1(kRequested), Qt::CaseInsensitive)) {
        g_family = QString::fromLatin1(kRequested);
        g_substitute = false;
        return;
    }
    const int id = QFontDatabase::addApplicationFontFromData(bundledFace());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("Typeface", "The bundled typeface could not be loaded")
                .toStdString());
    g_family = families.first();
    g_substitute = true;
    QFont::insertSubstitution(QString::fromLatin1(kRequested), g_family);
}

QString family()
{
    return g_family.isEmpty() ? QString::fromLatin1(kRequested) : g_family;
}

bool usesSubstitute()
{
    return g_substitute;
}

QFont font(int pixelHeight, bool bold)
{
    QFont f(family());
    f.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
#ifdef Q_OS_WIN
    // The stand-in keeps its own widths, as elsewhere: Windows' hinted GDI widths run a
    // few pixels wider and crowd the controls that stand in the captions' gaps. This
    // preference has Qt draw it through DirectWrite.
    if (g_substitute) f.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return f;
}

int ascent(const QFont &font)
{
    if (!g_substitute) return QFontMetrics(font).ascent();
    return int(std::lround(font.pixelSize() * kSubstituteAscentEm));
}

int lineHeight(const QFont &font)
{
    if (!g_substitute) return QFontMetrics(font).height();
    return int(std::ceil(font.pixelSize() * kLineHeightEm));
}

} // namespace Typeface
