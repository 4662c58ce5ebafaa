#pragma once
// Slices 3D objects in two with a swipe. While a node in the scene carries
// this component, a press and release of the primary pointer casts a ray
// from the main camera through the middle of the swipe; an object tagged
// "cutObj" that it hits is cut by the plane through the hit point that holds
// the viewing direction and the swipe's direction on the screen (a swipe
// straight up cuts along the world's up direction, one to the right along
// the camera's right).
//
// The part on the positive side of the plane (Dot(normal, p - hitPos) >= 0,
// "left") replaces the object's mesh; the other part becomes a new node
// "newObj<n>" tagged "cutObj" (so it can be cut again) with the object's
// world position, rotation and scale, its renderer's material and colour,
// and a convex mesh collider. Both parts get a flat cap over the cut, so each
// stays closed. Texture coordinates are not carried over; vertex colours
// are, and a CutInside component on the object colours its caps (the
// renderer's tint then moves into the vertex colours, which looks the same).
//
// A cut that crosses no triangle, or that would leave one side empty,
// leaves the object whole. The object's collider follows its new mesh when
// it is a mesh collider without a mesh of its own.
//
// Not offered: concave cut outlines (a cap is a fan around the outline's
// centre, right for the convex sections of boxes, cylinders and spheres).
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Plane.h"
#include "game/core/BaseMonBehaviour.h"

#include <vector>

class Material;
class Mesh;
class MeshFilter;
class Transform;

// On a cuttable object: the colour of the inside its cuts show.
class CutInside : public Component {
public:
    Color color = Color::white();
};

class CutMode : public BaseMonBehaviour {
public:
    // Pointer positions (screen pixels) at press and at release.
    Vector3 _startPos, _endPos;
    Vector3 _hitPos;      // the world point the plane passes through
    Vector3 _dir;         // viewing direction to the hit point
    Vector3 _upDir;       // in the plane, perpendicular to _dir
    Vector3 _planeNormal; // world space, unit
    Ref<Transform> _hitTrans;
    Ref<Mesh> _mesh; // none after a swipe that hit nothing
    Ref<MeshFilter> _leftMeshFilter;
    std::vector<Ref<Material>> cutMaterial;
    Color cutColor = Color::white(); // the renderer's tint, given to the new part too
    int newObjNum = 0;
    // How far the two parts of a cut move apart along the plane's normal
    // (each half of it); 0 leaves them where they were cut.
    float separation = 0.0f;
    // Degrees each part turns after a cut so its cap faces the camera a
    // little (a cut plane holds the view direction); 0 leaves them as cut.
    float openAngle = 0.0f;

    void Update() override;
    // Cuts _mesh of _hitTrans with the current plane.
    void Cut();
    // Cuts this component's own object with a plane of the given normal
    // through the world origin (the plane's distance is not used).
    void Cut(const Plane& plane);
    // Cut(plane) with the plane y = 0.
    void test();

    // The node the last cut made, or null when it left the object whole.
    Node* lastCutPart() const { return lastPart_.get(); }

private:
    void CastSwipe();
    void SortTriangle(int i0, int i1, int i2);
    Vector3 SectionPoint(int a, int b, Color& color) const;
    void BuildCaps(Color inside);

    struct Part {
        std::vector<Vector3> vertices, normals;
        std::vector<Color> colors;
        std::vector<int> triangles;
        std::vector<int> indexMapping; // source vertex -> part vertex, -1 when not copied
        void Clear(size_t sourceVertices);
        int Copy(int source, const Mesh& mesh);
        int Add(Vector3 v, Vector3 n, Color c);
    };
    Part left_, right_;
    std::vector<Vector3> _rectionVertexs; // section points (object space), two per cut triangle
    std::vector<float> _resultTemp;       // every vertex's signed distance from the plane, this cut
    std::vector<Color> sectionColors_;    // colours at the section points
    Vector3 objectNormal_;                // the plane's normal in object space
    const Mesh* source_ = nullptr;        // the mesh being cut, during a cut
    Ref<Node> lastPart_;
};
