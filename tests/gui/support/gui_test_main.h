// SPDX-License-Identifier: GPL-3.0-or-later
// main() for the GUI tests: the program's own application object, so errors reach its error box.
#pragma once

#include "application.h"

#include <QTest>

#define SPLICORA_GUI_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        splicora::SplicoraApplication application(argc, argv);                                               \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
