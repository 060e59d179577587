#pragma once
// The core links no Qt Qml, so its types that QML names join the interface's module here, under
// the names QML has always known them by. Singletons stay the program's: the engine never owns
// (and never deletes) them.
#include "i18n/s.h"
#include "models/form_category.h"
#include "models/form_category_filter_section.h"
#include "models/me.h"
#include "repositories/user_repository.h"
#include "repositories/word_repository.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

namespace coreqml {
template<typename T>
T *heldByProgram(T &object)
{
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}
} // namespace coreqml

struct SForeign
{
    Q_GADGET
    QML_FOREIGN(S)
    QML_NAMED_ELEMENT(S)
    QML_SINGLETON
public:
    static S *create(QQmlEngine *, QJSEngine *) { return coreqml::heldByProgram(S::current()); }
};

struct UserRepositoryForeign
{
    Q_GADGET
    QML_FOREIGN(UserRepository)
    QML_NAMED_ELEMENT(UserRepository)
    QML_SINGLETON
public:
    static UserRepository *create(QQmlEngine *, QJSEngine *)
    {
        return coreqml::heldByProgram(UserRepository::instance());
    }
};

struct WordRepositoryForeign
{
    Q_GADGET
    QML_FOREIGN(WordRepository)
    QML_NAMED_ELEMENT(WordRepository)
    QML_SINGLETON
public:
    static WordRepository *create(QQmlEngine *, QJSEngine *)
    {
        return coreqml::heldByProgram(WordRepository::instance());
    }
};

struct MeForeign
{
    Q_GADGET
    QML_FOREIGN(Me)
    QML_VALUE_TYPE(me)
};

struct FormCategoryForeign
{
    Q_GADGET
    QML_FOREIGN(FormCategory)
    QML_NAMED_ELEMENT(FormCategory)
    QML_UNCREATABLE("Built by the word forms view model")
};

struct FormCategoryFilterSectionForeign
{
    Q_GADGET
    QML_FOREIGN(FormCategoryFilterSection)
    QML_NAMED_ELEMENT(FormCategoryFilterSection)
    QML_UNCREATABLE("Built by the word forms view model")
};
