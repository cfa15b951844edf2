#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

// The platform's exception: carries a message that the default handler shows in a message box.
class Exception : public std::exception {
public:
  explicit Exception(const QString& message);
  const QString& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

private:
  QString message_;
  QByteArray utf8_;
};

// A text that does not convert to a number.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EFileError : public Exception {
public:
  using Exception::Exception;
};

// A stream that holds fewer bytes than a read demands.
class EReadError : public EFileError {
public:
  using EFileError::EFileError;
};

// A value that cannot be written to an ini file.
class EIniFileException : public Exception {
public:
  using Exception::Exception;
};

// A list index outside 0 .. Count - 1.
class EListError : public Exception {
public:
  using Exception::Exception;
};
