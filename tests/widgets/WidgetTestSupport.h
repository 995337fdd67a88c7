/*
 * Helpers that drive widgets from inside the test process. OnNextModal polls with a timer for a
 * modal dialog and acts on it, so it must be called before the code that opens the dialog and
 * blocks. The mouse helpers build Qt events and send them straight to a widget, without a real
 * pointer. Grab and Canvas both give RGB32 images, so that drawn and expected pixels can be
 * compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace WidgetTest
{
// Runs action on the next modal dialog of type T as soon as it is shown; a
// dialog that never appears, or that the action leaves open, fails the test
// instead of hanging it.
template <class T> void OnNextModal(std::function<void(T*)> action)
{
    // Timer and counter live on the heap because this function returns before the first tick.
    // Whichever branch ends the polling frees both.
    auto* timer = new QTimer;
    auto* tries = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, tries, action]
                     {
                         if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget()))
                         {
                             // Stopped before the action runs: the action may open another modal
                             // dialog, and its event loop would otherwise tick this timer again
                             // with the counter already deleted.
                             timer->stop();
                             timer->deleteLater();
                             delete tries;
                             action(widget);
                             // A dialog the action failed to close must not hang the test program.
                             QTimer::singleShot(3000, widget,
                                                [widget]
                                                {
                                                    // The widget is the context object of the single
                                                    // shot, so this is dropped if the dialog has been
                                                    // destroyed by then.
                                                    auto* dialog = qobject_cast<QDialog*>(widget);
                                                    if (dialog && dialog->isVisible())
                                                    {
                                                        ADD_FAILURE() << "the dialog stayed open";
                                                        dialog->done(QDialog::Rejected);
                                                    }
                                                });
                         }
                         else if (++*tries > 500)
                         {
                             // Reached on the 501st miss; at 10 ms apart that is about five
                             // seconds. A modal widget of another type counts as a miss too.
                             timer->stop();
                             timer->deleteLater();
                             delete tries;
                             ADD_FAILURE() << "the expected dialog was not shown";
                         }
                     });
    timer->start();
}

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    // The global position is derived from the local one, so both agree for handlers that read
    // either.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Move(QWidget* widget, const QPoint& pos, Qt::MouseButtons held = Qt::NoButton)
{
    // No button causes a move; held names those that are down, so a drag passes Qt::LeftButton.
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

inline void Press(QWidget* widget, const QPoint& pos)
{
    SendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

inline void Release(QWidget* widget, const QPoint& pos)
{
    // The released button is no longer among those held, unlike in Press.
    SendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

inline void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A canvas in one colour for drawing tests.
inline QImage Canvas(int width, int height, QRgb fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}
} // namespace WidgetTest
