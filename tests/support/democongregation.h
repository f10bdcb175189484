#pragma once

#include "demo/demodata.h"
#include "print/preview.h"
#include "support/testdb.h"
#include "ui/session.h"

#include <QtTest>

namespace talwen::test {

// The walks over every window work on a small demo congregation, logged in as the administrator,
// with print previews recorded instead of shown. A test linking the demo generator calls this from
// its initTestCase (QVERIFY inside: the test stops when the congregation cannot be made).
inline void fillDemoCongregation(const TestDatabase& db, int families = 12, int years = 1) {
    demo::Options options;
    options.families = families;
    options.years = years;
    demo::Result result;
    QString error;
    QVERIFY2(demo::Generator(db.dm()).run(options, &result, &error), qPrintable(error));
    Session::instance()->setUserName(QStringLiteral("admin"));
    print::Preview::setHook([](const print::Document&) {});
}

} // namespace talwen::test
