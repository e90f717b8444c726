/*
 * Keeps the recent-files list with the newest entry at index 0, bounded by capacity. It also holds
 * the global instance of five entries.
 */
#include "app/core/FileHistory.h"

#include <QDir>
#include <QFileInfo>

FileHistory fileHistory(5);

FileHistory::FileHistory(int capacity) : m_capacity(capacity)
{
}

FileHistory::Entry FileHistory::at(int i) const
{
    // An index out of range gives an empty name of kind Program instead of failing.
    if (i < 0 || i >= count())
        return Entry(QString(), StateBase_t::Program);
    return m_entries.at(i);
}

void FileHistory::add(const QString& fileName, int kind)
{
    // Kinds other than Program and Chart, such as a 0 read from a missing settings attribute, are
    // dropped.
    if (kind != StateBase_t::Program && kind != StateBase_t::Chart)
        return;
    if (fileName.isEmpty())
        return;
    // Re-adding a file moves it to the front instead of duplicating it; names are compared as
    // exact strings.
    const int existing = find(fileName);
    if (existing >= 0)
        m_entries.removeAt(existing);
    m_entries.prepend(Entry(fileName, static_cast<StateBase_t::statebase_t>(kind)));
    // One add can exceed the capacity by at most one entry, so dropping the oldest restores the
    // bound.
    if (count() > m_capacity)
        removeLast();
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
}

void FileHistory::add(StateBase* document)
{
    if (document && document->hasFileName())
        add(document->fileName(), document->kind());
}

void FileHistory::remove(const QString& fileName)
{
    const int existing = find(fileName);
    if (existing >= 0)
        m_entries.removeAt(existing);
}

int FileHistory::find(const QString& fileName) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries.at(i).first == fileName)
            return i;
    }
    return -1;
}
