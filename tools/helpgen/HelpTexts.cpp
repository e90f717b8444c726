/*
 * Reads the hand-written help folder afresh on every query, listing it with QDir and caching
 * nothing, so each call sees the folder as it is then. kindFiles finds a kind's texts in blocks/
 * or elements/ by maintype prefix. kindText reads one only when exactly one matches. pages takes
 * each top-level HTML file's title, and otherFiles lists every top-level file. An empty folder
 * makes every query return an empty result.
 */
#include "tools/helpgen/HelpTexts.h"

#include "programs/model/NodeType.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// An absent or unreadable file gives the same empty string as an empty file, so callers cannot
// tell these apart.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

HelpTexts::HelpTexts(const QString& folder, const QString& shownFolder)
    : m_folder(folder), m_shownFolder(shownFolder.isEmpty() ? folder : shownFolder)
{
}

bool HelpTexts::isValid() const
{
    // A default-constructed HelpTexts has an empty folder, so it is never valid.
    return !m_folder.isEmpty() && QDir(m_folder).exists();
}

QStringList HelpTexts::kindFiles(const NodeType& type) const
{
    if (m_folder.isEmpty())
        return {};
    const QString subfolder =
        type.hasFlags(NodeType::ChartElement) ? QStringLiteral("elements/") : QStringLiteral("blocks/");
    // The hyphen is part of the pattern, so maintype 7 matches "7-x.html" but not "70-x.html". A
    // subfolder that does not exist yields an empty list.
    QStringList files = QDir(m_folder + QLatin1Char('/') + subfolder)
                            .entryList({QStringLiteral("%1-*.html").arg(type.maintype())}, QDir::Files, QDir::Name);
    // Prefixed so that the paths are relative to the folder itself, which is how kindText and the
    // tests use them.
    for (QString& file : files)
        file.prepend(subfolder);
    return files;
}

QString HelpTexts::kindText(const NodeType& type) const
{
    const QStringList files = kindFiles(type);
    // Zero or several matches both give no text.
    if (files.size() != 1)
        return QString();
    return readText(m_folder + QLatin1Char('/') + files.first()).trimmed();
}

QList<HelpTexts::Page> HelpTexts::pages() const
{
    QList<Page> list;
    if (m_folder.isEmpty())
        return list;
    // The non-greedy match with dot-matches-all takes only the first title, even when it spans
    // lines.
    static const QRegularExpression titleElement(QStringLiteral("<title>(.*?)</title>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = titleElement.match(readText(m_folder + QLatin1Char('/') + name));
        // A page without a title is listed under its file name, and simplified collapses the
        // title's line breaks.
        list.append({name, match.hasMatch() ? match.captured(1).simplified() : name});
    }
    return list;
}

QStringList HelpTexts::otherFiles() const
{
    if (m_folder.isEmpty())
        return {};
    // Only files at the top level are listed; QDir::Files leaves out the subfolders and what they
    // hold.
    return QDir(m_folder).entryList(QDir::Files, QDir::Name);
}
