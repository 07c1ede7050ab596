#pragma once
// Idle objects by the URL they were made from, handed out again before new
// ones are made. Pooled objects belong to the pool until taken.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class GObject;

class GObjectPool {
 public:
  GObjectPool();
  ~GObjectPool();

  // A pooled object of `url`, or a new one (null for an unknown URL); it
  // belongs to the stage until added to a parent.
  GObject* GetObject(const std::string& url);
  // Takes the object from wherever it is; one with no URL is disposed.
  void ReturnObject(GObject* object);
  int count() const;
  void Clear();

 private:
  std::map<std::string, std::vector<std::unique_ptr<GObject>>, std::less<>> idle_;
};

}  // namespace UIKit
