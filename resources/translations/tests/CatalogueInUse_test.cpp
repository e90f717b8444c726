// Texts reach the German catalogue under the context the program asks with: a class that
// only inherits its translation functions asks under its base's name and stays English.
#include "programs/charts/ProgramReference.h"
#include "programs/model/TransitionSlot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(CatalogueInUse, theSequenceChartSlotsAnswerInGerman)
{
    QTranslator german;
    // Loads the built German catalogue; if it is missing, the test stops here.
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QCoreApplication::installTranslator(&german);
    // Only checks that the lookup under TransitionSlot's context differs from the English source;
    // any German text passes.
    for (const char* source : {"Only outputs.", "Only inputs.", "Double connection.", "Slot and net can be connected."})
        EXPECT_NE(TransitionSlot::tr(source), QString::fromLatin1(source)) << source;
    // Removed so that later tests in the same executable see English.
    QCoreApplication::removeTranslator(&german);
}

TEST(CatalogueInUse, theProgramReferenceQuestionAnswersInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QCoreApplication::installTranslator(&german);
    // Pairs of source and exact expected German, decoded as UTF-8 for the umlauts; markers like %1
    // stay unfilled because arg is never called.
    const char* texts[][2] = {
        {"Alternative state...", "Alternativer Zustand..."},
        {"Cancel", "Abbrechen"},
        {"Error", "Fehler"},
        {"File does not contain a state.", "Die Datei enthält keinen Zustand."},
        {"Error loading %1.\nEmpty filename found.", "Fehler beim Laden von %1.\nLeerer Dateiname gefunden."},
        {"Error loading %1.\nThe program file %2 could not be read: %3",
         "Fehler beim Laden von %1.\nDie Programmdatei %2 konnte nicht gelesen werden: %3"}};
    for (const auto& text : texts)
        EXPECT_EQ(ProgramReference::tr(text[0]), QString::fromUtf8(text[1])) << text[0];
    QCoreApplication::removeTranslator(&german);
}
