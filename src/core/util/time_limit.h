#pragma once
// Waiting for a task no longer than a limit. The task itself is not stopped: it runs on, and what it
// brings after the limit is dropped.
#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>

class TaskEndNotifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void ended();
};

// True when the task ended within the limit (its failure is rethrown); false when it did not.
QCoro::Task<bool> endsWithin(QCoro::Task<void> task, std::chrono::milliseconds limit);
