/*
 * Holds the sign-in page state. Each setter publishes a copy of the state with one field changed.
 */
#include "features/user/signin/bloc/signin_page_bloc.h"

#include "platform/frame_scheduler.h"
#include "repositories/user_repository.h"
#include "util/run_detached.h"

SigninPageBloc::SigninPageBloc(QObject *parent) : Cubit(SigninPageState{}, parent)
{
    // The user-record fetch waits for the next frame and runs detached, with the repository as its
    // context.
    FrameScheduler::instance().afterNextFrame(
        [] { runDetached(UserRepository::instance().fetchSelf(), &UserRepository::instance()); });
}

void SigninPageBloc::setEmailExists()
{
    // copyWith takes agreement, existence and status in that order, so the leading nullopt keeps
    // the agreement as it is.
    emit(state().copyWith(std::nullopt, true));
}

void SigninPageBloc::setEmailNotExist()
{
    emit(state().copyWith(std::nullopt, false));
}

void SigninPageBloc::toggleAgreeTC()
{
    emit(state().copyWith(!state().checkedAgreeTC));
}

void SigninPageBloc::setLoading()
{
    emit(state().copyWith(std::nullopt, std::nullopt, SigninPageStateStatus::loading));
}

void SigninPageBloc::setNotLoading()
{
    emit(state().copyWith(std::nullopt, std::nullopt, SigninPageStateStatus::normal));
}
