/*
 * Exercises the one command gate that the whole process shares, by occupying it with scoped holds
 * or modal dialogs and watching when requests get to run. Each request appends its name to a list,
 * so the list's content shows both whether and in which order requests ran. Waits spin the event
 * loop, which gives a request the chance to run too early and be noticed. Since the gate outlives
 * each test, the fixture drains it at the end and checks that no hold or request is left over.
 */
#include "tools/CommandGate.h"

#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
using Holder = CCommandGate::Holder;

CCommandGate& Gate()
{
    return CCommandGate::Instance();
}

// A request that runs once the gate lets it and notes that it did.
void Request(QStringList& ran, const QString& name)
{
    // The list is captured by reference and the name by copy, so the list has to stay alive until
    // the request has run.
    Gate().RunWhenIdle([&ran, name] { ran.append(name); });
}

class CommandGateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Nothing a test leaves waiting may run in the next one.
        QTest::qWait(80);
        EXPECT_EQ(Gate().HoldCount(), 0);
        EXPECT_EQ(Gate().WaitingCount(), 0);
    }
};
} // namespace

TEST_F(CommandGateTest, AnIdleGateRunsARequestAtOnce)
{
    QStringList ran;
    EXPECT_FALSE(Gate().IsBusy());
    Request(ran, "now");
    EXPECT_EQ(ran, QStringList{"now"});
}

TEST_F(CommandGateTest, RequestsWaitForEveryHolderAndRunInOrder)
{
    for (Holder holder : {Holder::Starting, Holder::Command, Holder::Prompt, Holder::Editor, Holder::Pump})
    {
        QStringList ran;
        {
            const CCommandGate::Hold outer(holder);
            {
                // When the outer holder is also Prompt, the same kind is held twice, so releasing
                // one must not free the other.
                const CCommandGate::Hold inner(Holder::Prompt);
                Request(ran, "first");
                Request(ran, "second");
                QTest::qWait(80);
            }
            // Letting go of the inner holder is not enough.
            QTest::qWait(80);
            EXPECT_TRUE(ran.isEmpty()) << int(holder);
            EXPECT_EQ(Gate().WaitingCount(), 2);
        }
        // Once nothing holds the gate the requests run from the event loop, not on the spot.
        EXPECT_TRUE(ran.isEmpty());
        QTest::qWait(20);
        EXPECT_EQ(ran, QStringList({"first", "second"})) << int(holder);
    }
}

TEST_F(CommandGateTest, AModalDialogKeepsRequestsWaitingUntilItCloses)
{
    QStringList ran;
    QDialog dialog;
    // The timer fires inside the loop of exec(), so these checks run while the dialog is modal. No
    // Hold is taken here; the open dialog alone has to make the gate busy.
    QTimer::singleShot(0, &dialog,
                       [&]
                       {
                           EXPECT_TRUE(Gate().IsBusy());
                           Request(ran, "after the dialog");
                           QTest::qWait(120);
                           EXPECT_TRUE(ran.isEmpty());
                           dialog.reject();
                       });
    dialog.exec();
    QTest::qWait(120);
    EXPECT_EQ(ran, QStringList{"after the dialog"});
}

TEST_F(CommandGateTest, APumpDispatchesTimersButRunsNoWaitingRequest)
{
    QStringList ran;
    bool ticked = false;
    {
        const CCommandGate::Hold command(Holder::Command);
        Request(ran, "deferred");
        QTimer::singleShot(0, [&] { ticked = true; });
        // A waiting request that a let-go holder made due stays waiting inside a pump.
        {
            const CCommandGate::Hold prompt(Holder::Prompt);
        }
        // The limit of 20 rounds makes an undelivered timer fail the test instead of hanging it.
        for (int i = 0; i < 20 && !ticked; ++i)
            CCommandGate::Pump();
        EXPECT_TRUE(ticked);
        QTest::qWait(1);
        CCommandGate::Pump();
        EXPECT_TRUE(ran.isEmpty());
    }
    QTest::qWait(20);
    EXPECT_EQ(ran, QStringList{"deferred"});
}

TEST_F(CommandGateTest, TheInnermostHolderIsKnown)
{
    QDialog editor;
    QTimer::singleShot(0, &editor,
                       [&]
                       {
                           EXPECT_TRUE(Gate().IsInnermost(Holder::Editor, &editor));
                           {
                               const CCommandGate::Hold prompt(Holder::Prompt);
                               EXPECT_FALSE(Gate().IsInnermost(Holder::Editor, &editor));
                           }
                           QDialog inFront;
                           QTimer::singleShot(0, &inFront,
                                              [&]
                                              {
                                                  EXPECT_FALSE(Gate().IsInnermost(Holder::Editor, &editor));
                                                  inFront.reject();
                                              });
                           inFront.exec();
                           EXPECT_TRUE(Gate().IsInnermost(Holder::Editor, &editor));
                           editor.reject();
                       });
    // Taken before exec(), so that the checks in the timer see both the Editor hold and its open
    // dialog.
    const CCommandGate::Hold editing(Holder::Editor);
    editor.exec();
    // The hold is still alive here, but the dialog has closed, so the hold alone does not count as
    // this editor being innermost.
    EXPECT_FALSE(Gate().IsInnermost(Holder::Editor, &editor));
}
