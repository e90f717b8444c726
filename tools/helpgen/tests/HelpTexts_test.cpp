#include "HelpPages.h"
#include "HelpTexts.h"
#include "LibraryPages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList languages = {QStringLiteral("en"), QStringLiteral("de")};

QString sourceFolder(const QString& language)
{
    return QStringLiteral(DRASVEL_HELP_SOURCE_DIR "/") + language;
}

QString plainText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return html.remove(tag).simplified();
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "One or two paragraphs on what it does, its parameters and its dialog": no stub passes.
constexpr qsizetype fewestWords = 40;

TEST(HelpTexts, EveryBlockKindIsExplainedInEveryLanguage)
{
    for (const QString& language : languages) {
        const HelpTexts texts(sourceFolder(language));
        ASSERT_TRUE(texts.isValid()) << language.toStdString();
        QSet<QString> used;
        for (const LibraryPage& libraryPage : libraryPages()) {
            for (LibraryPage::DescriptorFunction kind : libraryPage.kinds) {
                const NodeType type = kind();
                const std::string name = language.toStdString() + ": " + type.subtypeName(0).toStdString()
                    + " (maintype " + std::to_string(type.maintype()) + ")";
                const QStringList files = texts.blockFiles(type.maintype());
                EXPECT_EQ(files.size(), 1) << name;
                const QString text = plainText(texts.blockText(type.maintype()));
                EXPECT_GE(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), fewestWords) << name;
                for (const QString& file : files)
                    used.insert(file);
            }
        }
        // A text whose maintype names no block kind would never be shown.
        const QStringList all = QDir(sourceFolder(language) + QStringLiteral("/blocks")).entryList(QDir::Files);
        for (const QString& file : all)
            EXPECT_TRUE(used.contains(file)) << language.toStdString() << ": " << file.toStdString();
    }
}

struct Written
{
    QTemporaryDir folder;
    int exitCode = -1;
    QString err;
};

// helpgen run as the build runs it, into a temporary folder.
void writePages(const QString& language, Written& written)
{
    QStringList arguments = {QStringLiteral("--texts"), sourceFolder(language)};
    if (language != QStringLiteral("en"))
        arguments << QStringLiteral("--translation")
                  << QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/") + language + ".qm";
    arguments << written.folder.path();
    QProcess process;
    process.start(QStringLiteral(HELPGEN_PATH), arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    written.exitCode = process.exitCode();
    written.err = QString::fromUtf8(process.readAllStandardError());
}

TEST(HelpPages, EveryVariantPageCarriesItsKindsTextBesideTheConnections)
{
    for (const QString& language : languages) {
        Written written;
        writePages(language, written);
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_FALSE(written.err.contains(QStringLiteral("helpgen:"))) << written.err.toStdString();
        const HelpTexts texts(sourceFolder(language));
        for (const LibraryPage& libraryPage : libraryPages()) {
            for (LibraryPage::DescriptorFunction kind : libraryPage.kinds) {
                const NodeType type = kind();
                const QString text = texts.blockText(type.maintype());
                for (unsigned i = 0; i < type.subtypeCount(); ++i) {
                    const NodeType variant = type.withSubtype(static_cast<unsigned short>(i));
                    const QString name = HelpPages::pageName(variant.helpId());
                    const QString html = readFile(written.folder.filePath(name));
                    EXPECT_TRUE(html.contains(text)) << language.toStdString() << ": " << name.toStdString();
                    EXPECT_EQ(html.contains(QStringLiteral("<table")), variant.slotCount() > 0)
                        << language.toStdString() << ": " << name.toStdString();
                }
            }
        }
    }
}

} // namespace
