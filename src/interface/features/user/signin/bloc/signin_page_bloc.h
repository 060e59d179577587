#pragma once
#include "common/bloc/cubit.h"
#include "features/user/signin/bloc/signin_page_state.h"

// The state holder of the sign-in page. Made during the page's first build, it refreshes the
// user record once, just after the next frame.
class SigninPageBloc : public Cubit<SigninPageState>
{
    Q_OBJECT
public:
    explicit SigninPageBloc(QObject *parent = nullptr);

    void setEmailExists();
    void setEmailNotExist();
    void toggleAgreeTC();
    void setLoading();
    void setNotLoading();
};
