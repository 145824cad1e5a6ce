/*
 * Looks texts up by number and passes them through Qt's translation; a number without a text gives
 * an empty string.
 */
#include "framework/resourcestring.h"

#include "framework/commandids.h"

#include "vLib/vstringtable.h"

#include <QCoreApplication>

QString resourceString(uint32_t number)
{
    const char* text = lookupString(number);
    return text ? QCoreApplication::translate("Resources", text) : QString();
}

QString applicationTitle()
{
    return resourceString(AFX_IDS_APP_TITLE);
}
