#pragma once
// Starting a task that nobody awaits. Its failure reaches no caller, so it is reported here: a
// warning names the failure's type and text and the class of the object that started the task,
// and the process goes on.
#include <QCoro/QCoroTask>

#include <utility>

class QObject;

// The context, when given, names the starter in the warning; it need not outlive the task.
void runDetached(QCoro::Task<void> task, const QObject *context);

namespace RunDetached {
template<typename T>
QCoro::Task<void> droppingResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}
} // namespace RunDetached

// The task's result is dropped.
template<typename T>
void runDetached(QCoro::Task<T> task, const QObject *context)
{
    runDetached(RunDetached::droppingResult(std::move(task)), context);
}
