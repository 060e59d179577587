/*
 * Calls goBack() until one page remains; with a depth of 0 or 1 it does nothing.
 */
#include "page_stack_reset.h"

void popToFirstPage(Navigator &navigator)
{
    while (navigator.depth() > 1)
        navigator.goBack();
}
