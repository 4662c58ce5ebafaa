#include "game/battle/CutMode.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <memory>

REGISTER_COMPONENT(CutInside, color);
REGISTER_COMPONENT(CutMode, separation, openAngle);

namespace {
constexpr const char* kCutTag = "cutObj";
// Vertices this close to the plane count as on it, so a plane through a
// corner or along a face does not make slivers.
constexpr float kOnPlane = 1e-5f;
} // namespace

void CutMode::Part::Clear(size_t sourceVertices) {
    vertices.clear();
    normals.clear();
    colors.clear();
    triangles.clear();
    indexMapping.assign(sourceVertices, -1);
}

int CutMode::Part::Add(Vector3 v, Vector3 n, Color c) {
    vertices.push_back(v);
    normals.push_back(n);
    colors.push_back(c);
    return static_cast<int>(vertices.size()) - 1;
}

int CutMode::Part::Copy(int source, const Mesh& mesh) {
    int& mapped = indexMapping[static_cast<size_t>(source)];
    if (mapped >= 0) return mapped;
    const size_t i = static_cast<size_t>(source);
    Vector3 n = mesh.normals().empty() ? Vector3::zero() : mesh.normals()[i];
    Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
    mapped = Add(mesh.vertices()[i], n, c);
    return mapped;
}

void CutMode::Update() {
    if (Input::GetMouseButtonDown(0)) _startPos = Input::mousePosition();
    if (Input::GetMouseButtonUp(0)) {
        _endPos = Input::mousePosition();
        CastSwipe();
    }
}

void CutMode::CastSwipe() {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay((_startPos + _endPos) * 0.5f), hit)) {
        _mesh = nullptr;
        _hitPos = Vector3::zero();
        return;
    }
    _hitTrans = hit.transform;
    Node* target = hit.transform ? hit.transform->node : nullptr;
    if (!target || !target->CompareTag(kCutTag)) return;
    Log("我切到了" + target->name);

    cutMaterial.clear();
    cutColor = Color::white();
    if (auto* renderer = target->GetComponent<MeshRenderer>()) {
        for (Material* m : renderer->sharedMaterials())
            cutMaterial.emplace_back(m);
        cutColor = renderer->color;
    }
    _hitPos = hit.point;
    _leftMeshFilter = target->GetComponent<MeshFilter>();
    _mesh = _leftMeshFilter ? _leftMeshFilter->sharedMesh() : nullptr;

    // The plane holds the view direction; it starts upright and turns with
    // the swipe's angle from the screen's vertical.
    _dir = (hit.point - camera->transform->position()).normalized();
    const Vector3 up = Vector3::up();
    _upDir = (up - _dir * Vector3::Dot(up, _dir)).normalized();
    _planeNormal = Vector3::Cross(_dir, _upDir);

    const Vector3 swipe = _endPos - _startPos;
    const Vector3 reference = swipe.y >= 0 ? Vector3::up() : Vector3::down();
    float angle = 0.0f;
    const float lengths = swipe.magnitude() * reference.magnitude();
    if (lengths >= 1e-15f)
        angle = std::acos(Mathf::Clamp(Vector3::Dot(swipe, reference) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    if ((swipe.y >= 0 && swipe.x > 0) || (swipe.y < 0 && swipe.x <= 0)) angle = -angle;
    const float c = Mathf::Cos(angle * Mathf::Deg2Rad), s = Mathf::Sin(angle * Mathf::Deg2Rad);
    _upDir = _upDir * c + _planeNormal * s;
    _planeNormal = Vector3::Cross(_dir, _upDir);
    Cut();
}

void CutMode::Cut(const Plane& plane) {
    _planeNormal = plane.normal;
    _hitPos = Vector3::zero();
    _hitTrans = transform;
    _leftMeshFilter = GetComponent<MeshFilter>();
    _mesh = _leftMeshFilter ? _leftMeshFilter->sharedMesh() : nullptr;
    cutMaterial.clear();
    cutColor = Color::white();
    if (auto* renderer = GetComponent<MeshRenderer>()) {
        for (Material* m : renderer->sharedMaterials())
            cutMaterial.emplace_back(m);
        cutColor = renderer->color;
    }
    Cut();
}

void CutMode::test() { Cut(Plane(Vector3::up(), 0.0f)); }

Vector3 CutMode::SectionPoint(int a, int b, Color& color) const {
    // Where the edge meets the plane, as a share of the edge: exact for any
    // scale of the object, since distances along an edge are linear.
    const float da = _resultTemp[static_cast<size_t>(a)], db = _resultTemp[static_cast<size_t>(b)];
    const float t = da / (da - db);
    const Vector3 va = source_->vertices()[static_cast<size_t>(a)], vb = source_->vertices()[static_cast<size_t>(b)];
    if (source_->colors().empty()) {
        color = Color::white();
    } else {
        color = Color::Lerp(source_->colors()[static_cast<size_t>(a)], source_->colors()[static_cast<size_t>(b)], t);
    }
    return va + (vb - va) * t;
}

void CutMode::SortTriangle(int i0, int i1, int i2) {
    const int index[3] = {i0, i1, i2};
    const float d[3] = {_resultTemp[static_cast<size_t>(i0)], _resultTemp[static_cast<size_t>(i1)],
                        _resultTemp[static_cast<size_t>(i2)]};
    if (d[0] >= 0 && d[1] >= 0 && d[2] >= 0) { // on the plane counts as left
        for (int i : index)
            left_.triangles.push_back(left_.Copy(i, *source_));
        // An edge lying in the plane is part of the cut's outline: the caps
        // must cover it. Only the triangle in front of it adds it, so it is
        // added once.
        int zeros = 0, first = -1, second = -1;
        for (int k = 0; k < 3; ++k)
            if (d[k] == 0) (zeros++ == 0 ? first : second) = k;
        if (zeros == 2) {
            for (int k : {first, second}) {
                const size_t v = static_cast<size_t>(index[k]);
                _rectionVertexs.push_back(source_->vertices()[v]);
                sectionColors_.push_back(source_->colors().empty() ? Color::white() : source_->colors()[v]);
            }
        }
        return;
    }
    if (d[0] <= 0 && d[1] <= 0 && d[2] <= 0) {
        for (int i : index)
            right_.triangles.push_back(right_.Copy(i, *source_));
        return;
    }
    // It straddles the plane: the lone corner is the only one in front, or
    // else the first one not in front.
    int positives = 0, lone = -1;
    for (int k = 0; k < 3; ++k)
        if (d[k] > 0) ++positives;
    for (int k = 0; k < 3 && lone < 0; ++k)
        if (positives == 1 ? d[k] > 0 : d[k] <= 0) lone = k;
    const int k1 = (lone + 1) % 3, k2 = (lone + 2) % 3;
    Color colorA, colorB;
    const Vector3 a = SectionPoint(index[lone], index[k1], colorA);
    const Vector3 b = SectionPoint(index[lone], index[k2], colorB);
    _rectionVertexs.push_back(a);
    _rectionVertexs.push_back(b);
    sectionColors_.push_back(colorA);
    sectionColors_.push_back(colorB);

    Part& loneSide = d[lone] >= 0 ? left_ : right_;
    Part& otherSide = d[lone] >= 0 ? right_ : left_;
    const auto& normals = source_->normals();
    auto normalOf = [&](int i) { return normals.empty() ? Vector3::zero() : normals[static_cast<size_t>(i)]; };

    const int l = loneSide.Copy(index[lone], *source_);
    const int la = loneSide.Add(a, normalOf(index[lone]), colorA);
    const int lb = loneSide.Add(b, normalOf(index[lone]), colorB);
    loneSide.triangles.insert(loneSide.triangles.end(), {l, la, lb});

    const int c1 = otherSide.Copy(index[k1], *source_);
    const int c2 = otherSide.Copy(index[k2], *source_);
    const int oa = otherSide.Add(a, normalOf(index[k1]), colorA);
    const int ob = otherSide.Add(b, normalOf(index[k2]), colorB);
    otherSide.triangles.insert(otherSide.triangles.end(), {oa, c1, c2, c2, ob, oa});
}

void CutMode::BuildCaps(Color inside) {
    const Vector3 m = objectNormal_;
    const size_t count = _rectionVertexs.size();
    // The fan's centre is the mean of the outline's points: inside a convex
    // outline wherever its points were found (the midpoint of two of them
    // can fall on the outline itself, and the fan then folds over).
    Vector3 c = Vector3::zero();
    for (const Vector3& p : _rectionVertexs)
        c = c + p;
    c = c * (1.0f / static_cast<float>(count));
    const int leftCentre = left_.Add(c, -m, inside);
    const int rightCentre = right_.Add(c, m, inside);
    for (size_t i = 0; i + 1 < count; i += 2) {
        const Vector3 p = _rectionVertexs[i], q = _rectionVertexs[i + 1];
        // Triangles face where Cross(b - a, c - a) points: the left cap
        // faces away from the left part (-m), the right cap the other way.
        const float facing = Vector3::Dot(m, Vector3::Cross(p - c, q - c));
        const int lp = left_.Add(p, -m, inside), lq = left_.Add(q, -m, inside);
        if (facing < 0) left_.triangles.insert(left_.triangles.end(), {leftCentre, lp, lq});
        else left_.triangles.insert(left_.triangles.end(), {leftCentre, lq, lp});
        const int rp = right_.Add(p, m, inside), rq = right_.Add(q, m, inside);
        if (facing > 0) right_.triangles.insert(right_.triangles.end(), {rightCentre, rp, rq});
        else right_.triangles.insert(right_.triangles.end(), {rightCentre, rq, rp});
    }
}

void CutMode::Cut() {
    lastPart_ = nullptr;
    Mesh* mesh = _mesh.get();
    Transform* target = _hitTrans.get();
    MeshFilter* filter = _leftMeshFilter.get();
    const Vector3 normal = _planeNormal.normalized();
    if (!mesh || !target || !filter || normal == Vector3::zero() || !mesh->IsValid()) return;

    // Signed distances of every vertex, in world space.
    const Matrix4x4 toWorld = target->localToWorldMatrix();
    const auto& vertices = mesh->vertices();
    const float planeOffset = Vector3::Dot(_hitPos, normal);
    _resultTemp.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        float d = Vector3::Dot(toWorld.MultiplyPoint3x4(vertices[i]), normal) - planeOffset;
        _resultTemp[i] = std::fabs(d) < kOnPlane ? 0.0f : d;
    }
    // Normals go into object space by the transpose of the object's linear part.
    objectNormal_ = Vector3(Vector3::Dot(toWorld.MultiplyVector(Vector3::right()), normal),
                            Vector3::Dot(toWorld.MultiplyVector(Vector3::up()), normal),
                            Vector3::Dot(toWorld.MultiplyVector(Vector3::forward()), normal))
                        .normalized();

    source_ = mesh;
    left_.Clear(vertices.size());
    right_.Clear(vertices.size());
    _rectionVertexs.clear();
    sectionColors_.clear();
    const auto& triangles = mesh->triangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        SortTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    source_ = nullptr;
    // A plane that crosses nothing (or only touches) leaves the object whole.
    if (_rectionVertexs.empty() || left_.triangles.empty() || right_.triangles.empty()) return;

    // With an inside colour, the renderer's tint moves into the vertex
    // colours (the same look), so the caps can show the inside untinted.
    auto* insideColour = target->node->GetComponent<CutInside>();
    auto* targetRenderer = target->node->GetComponent<MeshRenderer>();
    if (insideColour) {
        for (Part* p : {&left_, &right_})
            for (Color& c : p->colors)
                c = c * cutColor;
        cutColor = Color::white();
        if (targetRenderer) targetRenderer->color = Color::white();
    }
    BuildCaps(insideColour ? insideColour->color : Color::white());

    auto build = [&](Part& part, const char* name) {
        auto made = std::make_unique<Mesh>(name);
        made->SetVertices(part.vertices);
        made->SetNormals(part.normals);
        made->SetColors(part.colors);
        made->SetTriangles(part.triangles);
        if (mesh->normals().empty()) made->RecalculateNormals();
        return made;
    };
    auto leftMesh = build(left_, "leftMesh");
    auto rightMesh = build(right_, "rightMesh");

    Node* part = Node::Create("newObj" + std::to_string(newObjNum));
    part->tag = kCutTag;
    part->layer = target->node->layer;
    part->transform->SetPositionAndRotation(target->position(), target->rotation());
    part->transform->localScale = target->lossyScale();
    part->AddComponent<MeshFilter>()->SetOwnedMesh(std::move(rightMesh));
    auto* renderer = part->AddComponent<MeshRenderer>();
    std::vector<Material*> materials;
    for (const Ref<Material>& m : cutMaterial)
        if (m) materials.push_back(m.get());
    renderer->SetMaterials(materials);
    renderer->color = cutColor;
    part->AddComponent<MeshCollider>()->convex = true;
    if (insideColour) part->AddComponent<CutInside>()->color = insideColour->color;
    ++newObjNum;

    // The object keeps the left part; a collider shaped by its old mesh takes the new one.
    auto* collider = target->node->GetComponent<MeshCollider>();
    const bool colliderUsedOld = collider && collider->sharedMesh.get() == mesh;
    Mesh* kept = filter->SetOwnedMesh(std::move(leftMesh));
    if (colliderUsedOld) collider->sharedMesh = kept;
    _mesh = kept;
    if (separation > 0) {
        target->SetPosition(target->position() + normal * (separation * 0.5f));
        part->transform->SetPosition(part->transform->position() - normal * (separation * 0.5f));
    }
    if (openAngle > 0) {
        // The plane holds the view direction, so the caps face sideways: each
        // part turns a little about the plane's line across the view so its
        // cap shows.
        Camera* camera = Camera::main();
        Vector3 view = camera ? (_hitPos - camera->transform->position()).normalized() : Vector3::zero();
        Vector3 axis = Vector3::Cross(normal, view).normalized();
        if (axis != Vector3::zero()) {
            // Like a book opening towards the viewer: about the cut's far edge.
            Vector3 hinge = _hitPos;
            float farthest = -Mathf::Infinity;
            for (const Vector3& p : _rectionVertexs) {
                Vector3 w = toWorld.MultiplyPoint3x4(p);
                if (Vector3::Dot(w, view) > farthest) {
                    farthest = Vector3::Dot(w, view);
                    hinge = w;
                }
            }
            auto open = [&](Transform* t, Vector3 capNormal) {
                Quaternion q = Quaternion::AngleAxis(openAngle, axis);
                if (Vector3::Dot(q * capNormal, view) > 0) q = Quaternion::AngleAxis(-openAngle, axis);
                t->SetPositionAndRotation(hinge + q * (t->position() - hinge), q * t->rotation());
            };
            open(target, -normal);
            open(part->transform, normal);
        }
    }
    lastPart_ = part;
}
