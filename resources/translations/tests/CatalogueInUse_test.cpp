// Texts reach the German catalogue under the context the program asks with: a class that
// only inherits its translation functions asks under its base's name and stays English.
#include "programs/model/TransitionSlot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

TEST(CatalogueInUse, theSequenceChartSlotsAnswerInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(DRASVEL_BUILT_TRANSLATIONS "/de.qm")));
    QCoreApplication::installTranslator(&german);
    for (const char* source : {"Only outputs.", "Only inputs.", "Double connection.", "Slot and net can be connected."})
        EXPECT_NE(TransitionSlot::tr(source), QString::fromLatin1(source)) << source;
    QCoreApplication::removeTranslator(&german);
}
