#include "resourcestring.h"

#include "commandids.h"

#include "vstringtable.h"

QString resourceString(uint32_t number)
{
    const char* text = lookupString(number);
    return text ? QString::fromLatin1(text) : QString();
}

QString applicationTitle()
{
    return resourceString(AFX_IDS_APP_TITLE);
}
