#pragma once

#include <QString>

// A list window that a task window refreshes after it recorded a change (a posting, a void). The
// lists are windows of the queries folder, above the task windows: these reach an open list by
// its class name through the registry and refresh it through this interface.
class ListRequery
{
public:
    virtual void Query_ReQuery() = 0;
    virtual void Query_ReQuery(const QString& billNo) = 0;

protected:
    ~ListRequery() = default;
};
