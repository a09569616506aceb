/*
 * Constructs the whole processor once and checks the name it reports.
 */
#include <gtest/gtest.h>
#include "processor/PluginProcessor.h"

TEST(Smoke, ProcessorHasItsName)
{
    ZarvoProcessor p;
    EXPECT_EQ(p.getName(), "QX-The Zarvo");
}
