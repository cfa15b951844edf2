// The IRC client over TLS against a real server (ngircd with its own certificate): it talks when
// the certificate is trusted and names the host, and refuses otherwise.
#include "platform/Exception.h"
#include "platform/IdIRC.h"
#include "support/IrcPeers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class IrcTlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start({"", true})) << server.Error();
    client.SetNickname("streamer");
    client.SetRealName("vq_client");
  }
  // The trust store path a test set is removed here, so the next test starts with no extra trusted
  // certificate.
  void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
  vqtest::Ngircd server;
  TIdIRC client{nullptr};
};

TEST_F(IrcTlsTest, TalksOverTlsWithTheTrustedCertificate) {
  ::setenv("SSL_CERT_FILE", server.CaFile().toLocal8Bit().constData(), 1);
  // A second, plain connection on the server's other port watches the channel, so what the client
  // sends over TLS is seen as the server relays it.
  vqtest::LineSocket viewer;
  ASSERT_TRUE(viewer.LogIn(server.Port(), "viewer", "", "#chan"));
  client.SetServer(server.TlsAddress());
  client.Connect();
  ASSERT_TRUE(client.Connected());
  client.Join("#chan");
  ASSERT_TRUE(viewer.WaitForLine("JOIN", 5000));
  client.Say("#chan", "Вопрос по TLS");
  std::string line;
  ASSERT_TRUE(viewer.WaitForLine("PRIVMSG", 5000, &line));
  // Searched, not compared whole, because the relayed line starts with the sender's prefix.
  EXPECT_NE(line.find("PRIVMSG #chan :Вопрос по TLS"), std::string::npos) << line;
  client.Disconnect("bye");
  EXPECT_TRUE(viewer.WaitForLine("QUIT", 5000, &line));
  EXPECT_NE(line.find("bye"), std::string::npos);
}

// The second case trusts the certificate but uses a name it was not made for, so only the host
// check can refuse it.
TEST_F(IrcTlsTest, RefusesAnUntrustedCertificateOrAnotherHostsName) {
  struct Case {
    bool trusted;
    QString server;
  } cases[] = {
      {false, server.TlsAddress()},                                        // not in the trusted store
      {true, QStringLiteral("localhost:%1").arg(server.TlsPort())},        // made for 127.0.0.1 only
  };
  for (const Case& c : cases) {
    if (c.trusted) ::setenv("SSL_CERT_FILE", server.CaFile().toLocal8Bit().constData(), 1);
    else ::unsetenv("SSL_CERT_FILE");
    client.SetServer(c.server);
    try {
      client.Connect();
      ADD_FAILURE() << "connected to " << c.server.toStdString();
    } catch (const Exception& e) {
      // Only the start is checked, as details may follow the reason.
      EXPECT_TRUE(e.Message().startsWith("Не удалось подключиться к серверу чата " + c.server +
                                         ": сертификат сервера не прошёл проверку"))
          << e.Message().toStdString();
    }
    EXPECT_FALSE(client.Connected());
  }
}

}  // namespace
