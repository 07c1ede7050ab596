// Web requests to an https address go over TLS and check the server's
// certificate; the server here is cpp-httplib's, with a certificate made for
// the test.
#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempFolder.h"
#include "serve/HttpServerThread.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "framework/FrameworkTypes.h"
#include "support/PlayerFrames.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"

namespace {

// Each test gets a server, an event component and a web request component of its own. The members
// are destroyed in reverse order of declaration, so the thread goes before the server it refers
// to, and the folder with the key and certificate goes last.
class HttpsWebRequestTest : public testing::Test {
 protected:
  HttpsWebRequestTest() {
    // The certificate signs itself, so the same file can later serve as the CA file. The client
    // connects by address, which has to stand in subjectAltName for the host check to pass, and
    // -nodes leaves the key without a passphrase, so the server can load it unattended.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        Key() + " -out " + Certificate() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    server = std::make_unique<httplib::SSLServer>(Certificate().c_str(), Key().c_str());
    server->set_keep_alive_timeout(0);
    server->Get("/hello",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("over tls", "text/plain"); });
    loop = std::make_unique<GameTool::HttpServerThread>(*server);
    // Port 0 lets the system choose a free port; Request() needs the one that was really bound,
    // which Start returns.
    port = loop->Start("127.0.0.1", 0, "TLS server");

    Framework::RegisterTypes();
    auto* root = new Engine::GameObject("Framework");
    auto* events = root->AddComponent<Framework::EventComponent>();
    web = root->AddComponent<Framework::WebRequestComponent>();
    events->Subscribe(Framework::WebRequestSuccessEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &HttpsWebRequestTest::OnSuccess));
    events->Subscribe(Framework::WebRequestFailureEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &HttpsWebRequestTest::OnFailure));
  }
  // The loop ends here, while the server and its handler still exist.
  ~HttpsWebRequestTest() override { loop->Stop(); }

  std::string Key() const { return (temp.Path() / "key.pem").string(); }
  std::string Certificate() const { return (temp.Path() / "cert.pem").string(); }

  // The downcast holds because this handler is subscribed under the success event's id only;
  // OnFailure relies on the same rule.
  void OnSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
    const Reflect::Bytes& bytes = static_cast<Framework::WebRequestSuccessEventArgs&>(e).GetWebResponseBytes();
    outcome = "success " + std::string(bytes.begin(), bytes.end());
  }
  void OnFailure(Reflect::Object*, Framework::GameEventArgs& e) {
    outcome = "failure " + static_cast<Framework::WebRequestFailureEventArgs&>(e).ErrorMessage;
  }

  // An empty outcome means "no answer yet", so it is cleared before each request. Both handlers
  // write a prefix first, so even an empty body or error message ends the wait.
  std::string Request() {
    outcome.clear();
    web->AddWebRequest("https://127.0.0.1:" + std::to_string(port) + "/hello");
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !outcome.empty(); }));
    return outcome;
  }

  TestSupport::TempFolder temp;
  std::unique_ptr<httplib::SSLServer> server;
  int port = 0;
  std::unique_ptr<GameTool::HttpServerThread> loop;
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::WebRequestComponent* web = nullptr;
  std::string outcome;
};

TEST_F(HttpsWebRequestTest, AnHttpsAddressIsFetchedOverTlsFromATrustedServer) {
  // A self-signed certificate is its own issuer, so naming it here is what lets the check succeed.
  web->SetCaFile(Certificate());
  EXPECT_EQ(Request(), "success over tls");
}

TEST_F(HttpsWebRequestTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
  // The same server without SetCaFile: no known authority vouches for it, so the request must end
  // in the failure event, with the certificate named as the reason.
  EXPECT_THAT(Request(), testing::AllOf(testing::StartsWith("failure "), testing::HasSubstr("certificate")));
}

}  // namespace
