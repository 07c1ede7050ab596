#pragma once
// A request as the test server read it.
#include <map>
#include <string>

namespace TestSupport {

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

}  // namespace TestSupport
