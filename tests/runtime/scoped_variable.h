#pragma once

#include <QByteArray>
#include <QtGlobal>

// An environment variable as a test sets it (nullptr: unset) for the object's
// life, and as it was again afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~ScopedVariable() {
    if (m_had)
      qputenv(m_name, m_previous);
    else
      qunsetenv(m_name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_previous;
};
