#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"

#include <QtTest>

class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_console = createWindows(); }
    void cleanupTestCase() { m_console.reset(); }
    void exists() { QVERIFY(F_Tablo); }

private:
    std::unique_ptr<TF_Admin> m_console;
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
