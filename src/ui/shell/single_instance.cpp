// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace vocanto {

namespace {
constexpr QByteArrayView kComeForward = "come forward\n";
// Applies to each wait separately, so AskToComeForward can block for about 4 seconds: 2 to connect
// and 2 to write.
constexpr int kWaitMs = 2000;
}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
  // Only this user's programs may ask.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    // Several connections may be waiting when the signal comes, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->readAll().contains(kComeForward.toByteArray())) return;
        socket->disconnectFromServer();
        if (comeForward_) comeForward_();
      });
    }
  });
}

QString SingleInstance::ServerName(const QString& dataDirectory) {
  QFileInfo info(dataDirectory);
  // Resolves symbolic links, but is empty for a path that does not exist; the cleaned absolute
  // path then stands in.
  const QString canonical = info.canonicalFilePath();
  const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
  // 24 hex digits keep the name short however long the path is: for user 1000 it has 37
  // characters.
  const QByteArray hash =
      QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
  return QStringLiteral("vocanto-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::Listen(const QString& dataDirectory, std::function<void()> comeForward) {
  // Stored before listening, so it is in place when the first request arrives.
  comeForward_ = std::move(comeForward);
  const QString name = ServerName(dataDirectory);
  if (server_.listen(name)) return true;
  // This process holds the directory's lock, so a socket of that name is a dead program's.
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

bool SingleInstance::AskToComeForward(const QString& dataDirectory) {
  QLocalSocket socket;
  socket.connectToServer(ServerName(dataDirectory));
  if (!socket.waitForConnected(kWaitMs)) return false;
  socket.write(kComeForward.data(), kComeForward.size());
  // True means the request was written, not that the other program's window has already come
  // forward.
  const bool sent = socket.waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace vocanto
